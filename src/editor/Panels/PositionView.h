#pragma once

#include "DSP/Fractavo/Engine/TriggeredPosition.h"
#include "DSP/Fractavo/Gesture/PositionHelper.h"
#include "UI/Core/Window.h"
#include "UI/Graphics/DIBits.h"

#include <vector>

namespace DSP::Fractavo
{
class PositionMeterCommand;
}

namespace Model
{
class Fractavo;
class GestureManager;
} // namespace Model

namespace UI
{

/// One side of the captured bar: the range from which the current gesture takes its slices, for the user to drag,
/// with the grid, the gesture's progress and a flash for every repeat that has just begun.
///
/// Positions are fractions of the bar. A stored position outside the bar is shown at its edge.
class PositionView : public Window
{
    OBJECT(UI::PositionView, Window);

public:
    /// The channel whose repeats are shown, and its parameters in the current gesture.
    struct Binding
    {
        uint32_t channel = 0;
        DSP::Fractavo::ElementType elementType = DSP::Fractavo::ElementType::Stutter;
        uint32_t element = DSP::Fractavo::StutterElement::Position;
        uint32_t start = 0;
        uint32_t end = 0;
        uint32_t curve = 0;
        uint32_t lock = 0;
    };

    static const Binding kLeftSide;
    static const Binding kRightSide;

    PositionView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel,
                 const Binding& binding);
    ~PositionView() override;

    SLOT(slotCurrentGestureChanged, uint iGesture);
    SLOT(slotGestureProgressChanged, const checked_float& fValue);
    SLOT(slotPositionModuleChanged) { Invalidate(); }
    SLOT(slotPositionMeter, const std::vector<DSP::Fractavo::checked_TriggeredPosition>& triggeredPositions);

    /// Reads whether the two handles move together. The owner calls it when the current gesture changes.
    void RefreshLocked();
    bool IsLocked() const { return m_bLocked; }
    void SetLocked(bool bLocked);

    uint32_t GetGridSize() const;
    uint32_t GetGridSteps() const;
    float GetStart() const { return GetPosition(m_binding.start); }
    float GetEnd() const { return GetPosition(m_binding.end); }

    void Paint(DrawContext& dc) override;
    void OnGeometryChanged() override { Invalidate(); }
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;
    bool OnRightMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;

private:
    enum class Grip
    {
        None,
        Start,
        End,
        Both
    };

    enum class Snap
    {
        No,
        ToGrid
    };

    struct Drag
    {
        Grip grip = Grip::None;
        Snap snap = Snap::ToGrid;
        int pressX = 0;
        float fStart = 0.0f;
        float fEnd = 0.0f;
    };

    struct HandleImages
    {
        explicit HandleImages(const char* pszSuffix);

        shared_ptr<DIBits> pLeftStart;
        shared_ptr<DIBits> pLeftEnd;
        shared_ptr<DIBits> pRightStart;
        shared_ptr<DIBits> pRightEnd;
    };

    float GetFloat(uint32_t uParam) const;
    void SetFloat(uint32_t uParam, float fValue);
    float GetPosition(uint32_t uParam) const;
    void SetPosition(uint32_t uParam, float fPosition, Snap snap);

    int PositionToX(float fPosition) const;
    float PixelsToDistance(int pixels) const;
    Rect BandBetween(int left, int right) const;
    Grip GripAt(int x) const;

    void LockAt(int x);
    void FlipRange();
    void SetFullRange();

    void PaintGrid(DrawContext& dc) const;
    void PaintRange(DrawContext& dc);
    const shared_ptr<DIBits>& StretchedBand(const shared_ptr<DIBits>& pGradient, const Size& size);
    checked_value<Rect> MarkerRect() const;
    void PaintProgress(DrawContext& dc) const;
    void PaintRepeats(DrawContext& dc) const;
    Rect RepeatBand(const DSP::Fractavo::checked_TriggeredPosition& repeat) const;
    void InvalidateRepeats();
    void PaintHandles(DrawContext& dc) const;

    Model::GestureManager* m_pGestureManager;
    Binding m_binding;
    DSP::Fractavo::PositionHelper m_grid;
    WeakGuard<DSP::Fractavo::PositionMeterCommand> m_pMeter;

    bool m_bLocked = false;
    checked_float m_progress;
    std::vector<DSP::Fractavo::checked_TriggeredPosition> m_repeats;
    Drag m_drag;

    HandleImages m_handles{""};
    HandleImages m_lockedHandles{"_Locked"};
    shared_ptr<DIBits> m_pMarker;
    shared_ptr<DIBits> m_pGradient;
    shared_ptr<DIBits> m_pReversedGradient;
    shared_ptr<DIBits> m_pBand;
    shared_ptr<DIBits> m_pBandSource;
};

} // namespace UI
