#pragma once

#include "UI/Core/Window.h"

namespace UI
{

enum class PressMode
{
    Momentary,    ///< Clicks when released over the button, and springs back.
    Latched,      ///< The same, but stays down and deaf until SetPressed(false).
    ClickOnPress, ///< Clicks at once and never looks pressed.
    Toggle        ///< Clicks at once and flips the pressed state.
};

/// The base of everything clickable: turns the mouse and the Enter keys into a pressed state and click signals.
/// Subclasses paint.
class Button : public Window
{
    OBJECT(UI::Button, Window);

public:
    Button(Frame* pFrame, Window* pParent, const String& strName, PressMode mode);

    SIGNAL(sigClicked);
    SIGNAL(sigRightClicked);
    SIGNAL(sigAltClicked);
    /// These two only after SetPressAndReleaseSignals.
    SIGNAL(sigMousePress);
    SIGNAL(sigMouseRelease);
    SIGNAL(sigReceivedFocus);

    /// Emits nothing.
    void SetPressed(bool bPressed);
    bool IsPressed() const { return m_bPressed; }
    /// Whether a press is in progress, wherever the pointer is now.
    bool IsCaptured() const;

    void SetPressMode(PressMode mode) { m_pressMode = mode; }
    PressMode GetPressMode() const { return m_pressMode; }
    /// The part that reacts to the mouse; an empty rectangle stands for the whole window.
    void SetHitRect(const Rect& rect) { m_hitRect = rect; }
    Rect GetHitRect() const { return m_hitRect.IsEmpty() ? GetBounds() : m_hitRect; }
    void SetAcceptsRightClicks(bool bAccepts) { m_bAcceptsRightClicks = bAccepts; }
    void SetFocusOnClick(bool bFocus) { m_bFocusOnClick = bFocus; }
    bool TakesFocusOnClick() const { return m_bFocusOnClick; }
    void SetPressAndReleaseSignals(bool bEmit) { m_bPressAndReleaseSignals = bEmit; }
    /// Lets Return act like the keypad's Enter.
    void SetReturnActivates(bool bActivates) { m_bReturnActivates = bActivates; }

    /// The value that the button stands for, for assistive applications.
    virtual String GetValueText() const { return {}; }
    /// Presses and releases the button at the centre of its hit rectangle.
    virtual void PerformClick();
    virtual uint8_t GetDisabledAlpha() const { return kDisabledAlpha; }
    virtual void OnPressedChanged() {}
    virtual bool HitTest(const Point& pos) const { return GetHitRect().Contains(pos); }

    void Paint(DrawContext& dc) override = 0;
    void OnEnabledChanged(bool bEnabled) override;
    void OnFocusGained() override { sigReceivedFocus(); }
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnRightMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnRightMouseUp(const Point& pos, uint32_t uFlags) override;
    bool OnMouseMove(const Point& pos, uint32_t uFlags) override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;

protected:
    /// If the button takes the focus on clicks. False if that ended with the button deleted.
    bool FocusForClick();

private:
    static constexpr uint8_t kDisabledAlpha = 135;

    void BeginPress();

    PressMode m_pressMode;
    Rect m_hitRect;
    bool m_bAcceptsRightClicks = false;
    bool m_bFocusOnClick = true;
    bool m_bPressed = false;
    bool m_bPressAndReleaseSignals = false;
    bool m_bReturnActivates = false;
};

} // namespace UI
