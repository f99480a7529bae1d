#pragma once

#include "Support/Model/ModelRig.h"
#include "Support/UI/UIRig.h"

namespace Testing
{

/// A model with the default bank, and an open frame with the product's images, fonts and colours to put controls in.
class EditorRig : public ModelRig, public UIRig
{
public:
    explicit EditorRig(const UI::Size& size = {1000, 704}, Sounds sounds = Sounds::Missing);

    /// The first window of that name at any depth, of the whole frame or below `pRoot`; null if there is none.
    template <class Type = UI::Window>
    Type* Find(const String& strName, UI::Window* pRoot = nullptr) const
    {
        return dynamic_cast<Type*>(FindWindow(strName, pRoot ? pRoot->GetChildren() : frame->GetTopLevelWindows()));
    }

private:
    static UI::Window* FindWindow(const String& strName, const std::vector<UI::Window*>& windows);
};

} // namespace Testing
