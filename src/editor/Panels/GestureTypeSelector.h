#pragma once

#include "DSP/Fractavo/Gesture/Parameters.h"
#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

#include <vector>

namespace UI
{

/// The three-way switch between an empty slot, a stutter gesture and a generator gesture. It only reports the user's
/// choice: changing the gesture is its owner's business.
class GestureTypeSelector : public Window
{
    OBJECT(UI::GestureTypeSelector, Window);

public:
    GestureTypeSelector(Frame* pFrame, Window* pParent, const String& strName);

    /// The user chose a type other than the one shown.
    SIGNAL(sigTypeSelected, DSP::Fractavo::KeyType typeKey);

    /// Emits nothing.
    void SetKeyType(DSP::Fractavo::KeyType type);
    DSP::Fractavo::KeyType GetKeyType() const { return m_type; }

    void Paint(DrawContext& dc) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;

private:
    struct Face
    {
        DSP::Fractavo::KeyType type;
        Point position;
        shared_ptr<DIBits> pOff;
        shared_ptr<DIBits> pOn;
    };

    DSP::Fractavo::KeyType m_type = DSP::Fractavo::KeyType::Empty;
    shared_ptr<DIBits> m_pBackground;
    std::vector<Face> m_faces;
};

} // namespace UI
