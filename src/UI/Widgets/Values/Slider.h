#pragma once

#include "UI/Core/ProductHooks.h"
#include "UI/Core/Window.h"

namespace UI
{

class Text;

/// The behaviour of a linear control with positions from 0 to a maximum; they grow to the right, or upwards. Dragging
/// moves it. Keys, paging and stepping only emit signals, since the receiver knows how large a step is. Subclasses
/// paint, and say where the track, the handle, the step buttons and the readout lie.
class Slider : public Window
{
    OBJECT(UI::Slider, Window);

public:
    /// Which way a vertical slider nudges its readout.
    enum class ReadoutSide
    {
        Right,
        Left
    };

    Slider(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation);

    SIGNAL(sigPositionChanged, uint uPos);
    SIGNAL(sigUserPositionChanged, uint uPos);
    /// A drag with Command held, which does not move the slider.
    SIGNAL(sigPrecisionMouseMove, uint uPosAnchor, int nDelta);
    SIGNAL(sigPostUndoEvent);
    /// An edit key, on a slider that has no readout to edit.
    SIGNAL(sigUserEdit);
    SIGNAL(sigEdited, const String& strContents);
    SIGNAL(sigMouseGrabbed);
    SIGNAL(sigMouseReleased);
    SIGNAL(sigUserStepped, bool bUp, int nCursorPos, bool bAutoRepeat);
    SIGNAL(sigUserPaged, bool bUp, int nCursorPos, bool bAutoRepeat);
    /// `uOrder` is the magnitude of the step, 1 for a plain arrow; none means all the way.
    SIGNAL(sigKeyAdjust, bool bIncrement, const checked_uint& uOrder, bool bAutoRepeat);
    SIGNAL(sigKeyRelease);
    SIGNAL(sigSliderDoubleClicked);
    SIGNAL(sigAltClicked);
    /// In place of taking the focus, if the slider does not do that itself.
    SIGNAL(sigGrabFocus);
    SIGNAL(sigReceivedFocus);
    SIGNAL(sigLostFocus);
    SLOT(slotEditDialog);

    Orientation GetOrientation() const { return m_orientation; }
    uint32_t GetPosition() const { return m_uPosition; }
    uint32_t GetMaximum() const { return m_uMaximum; }
    void SetPosition(uint32_t uPosition);
    /// As the user's move.
    void JumpToPoint(const Point& pos);
    /// Turns paging or stepping into a drag.
    void StopAutoRepeat();
    void EditValue() { slotEditDialog(); }

    Text* GetReadout() const { return m_pReadout; }
    void SetReadoutText(const String& strText);
    /// Shows the label of the allowed position at which the slider stands, if there is one.
    void UpdateReadoutLabel();
    void SetReadoutColor(uint32_t uColor);
    uint32_t GetReadoutSize() const;
    void SetReadoutSide(ReadoutSide side);

    bool HitTest(const Point& pos) const;
    int PixelFromPoint(const Point& pos, int offset) const;

    virtual String GetAccessibleText() const { return {}; }
    virtual void SetReadoutSize(const checked_uint& size);
    /// Makes the maximum the track's length less 2, and returns it.
    virtual uint32_t UpdateRangeFromTrack();
    virtual Rect GetTrackRect() const { return GetBounds(); }
    /// Where a press counts.
    virtual Rect GetActiveRect() const { return GetTrackRect(); }
    /// How many positions the handle covers below and above the position.
    virtual void GetHandleExtent(int& before, int& after) const { before = after = 0; }
    virtual bool IsPointOnHandle(const Point& /*pos*/) const { return true; }
    virtual Rect GetStepDownRect() const { return kEmptyRect; }
    virtual Rect GetStepUpRect() const { return kEmptyRect; }
    virtual Rect GetHorizontalReadoutRect() const { return kEmptyRect; }
    virtual Rect GetVerticalReadoutRect() const { return kEmptyRect; }
    virtual void GetEditPlacement(int& width, Point& centre) const;
    virtual int PositionFromPoint(const Point& pos, bool bClamp) const;
    virtual void LayoutVerticalReadout();
    virtual void LayoutHorizontalReadout();
    virtual void LayoutReadout();
    virtual uint8_t GetDisabledAlpha() const { return kDisabledAlpha; }

    void Paint(DrawContext& dc) override = 0;
    Rect GetRect() const override { return GetTrackRect().Offset(GetAbsolutePosition()); }
    bool ThirdQuery() const override { return true; }
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;
    void OnAlphaChanged(uint8_t alpha) override;
    void OnFocusGained() override { sigReceivedFocus(); }
    void OnFocusLost() override { sigLostFocus(); }
    void OnTimer(uint32_t uTimerId) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;
    bool OnRightMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;
    bool OnKeyUp(uint32_t uKey, uint32_t uModifiers) override;

protected:
    /// Sets the maximum and keeps the position's share of it, without a signal or a repaint.
    void RescaleTo(uint32_t uMaximum);

    bool m_bFocusOnClick = true;
    bool m_bEditEnabled = true;
    bool m_bSwapHomeAndEnd;
    bool m_bPageOnTrack = false; ///< A press beside the handle pages instead of jumping.
    bool m_bDoubleClickEnabled = true;
    bool m_bRightClickJump = false;
    checked_uint m_readoutSize;
    checked_uint m_horizontalReadoutHeight; ///< 0 hides the readout.
    checked_uint m_verticalReadoutHeight;
    Point m_readoutOffset;                    ///< Of a horizontal slider.
    Size m_readoutArea{1, 1};                 ///< Follows from the four above on every change of geometry.
    std::vector<uint32_t> m_allowedPositions; ///< If there are any, the user's moves snap to them.
    std::vector<String> m_positionLabels;     ///< One for each of those.

private:
    enum class MouseState
    {
        Idle,
        Dragging,
        Paging,
        Stepping
    };

    static constexpr uint8_t kDisabledAlpha = 120;

    bool IsVertical() const { return m_orientation == Orientation::Vertical; }
    bool IsCaptured() const;
    bool IsOnHandle(const Point& pos) const;
    bool IsOnStepButton(const Point& pos) const;
    Rect GetReadoutRect() const;
    uint32_t Snap(uint32_t uPosition) const;
    void TakeFocus();
    bool GrabMouse();
    void PressHandle(const Point& pos);
    void PressTrack(const Point& pos);
    void PressStepButton(const Point& pos);
    void StartAutoRepeat(MouseState state);
    void KillRepeatTimer();

    Orientation m_orientation;
    ReadoutSide m_readoutSide = ReadoutSide::Left;
    Text* m_pReadout;
    MouseState m_mouseState = MouseState::Idle;
    checked_uint m_repeatTimer;
    bool m_bRepeating = false; ///< The first, longer delay is over.
    int m_grabOffset = 0;
    uint32_t m_uPosition = 0;
    uint32_t m_uMaximum = 1;
    uint32_t m_uAnchor = 0; ///< Where a precision drag starts from.
};

} // namespace UI
