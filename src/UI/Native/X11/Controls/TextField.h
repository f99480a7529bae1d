#pragma once

#include "UI/Native/X11/Controls/Control.h"
#include "UI/Native/X11/Controls/DrawnView.h"
#include "UI/Native/X11/Controls/LineBuffer.h"
#include "Util/System/RunLoop.h"

#include <optional>

namespace UI::Native::X11
{

/// A line of editable text that scrolls to keep its caret in sight.
class TextField final : public Control
{
public:
    explicit TextField(DrawnView& view, std::string forbidden = {}, Painter::Align align = Painter::Align::Left);

    static int GetPreferredHeight(const Font& font);

    String GetText() const { return m_line.GetText(); }
    void SetText(const String& strText) { m_line.SetText(strText); }

    void Paint(const Painter& painter, const State& state) override;
    void OnMouse(const MouseInput& input) override;
    bool OnKeyDown(const KeyInput& input) override;
    bool IsTextInput() const override { return true; }

private:
    bool HandleShortcut(const KeyInput& input);
    bool HandleCaretKey(const KeyInput& input);
    size_t StepBack(const KeyInput& input) const;
    size_t StepForward(const KeyInput& input) const;
    void Copy() const;
    void RestartBlinking();

    Rect GetTextArea() const;
    /// From the start of the text, in pixels.
    int OffsetOf(size_t uPosition) const;
    size_t PositionAt(int x) const;
    void ScrollToCaret();

    DrawnView& m_view;
    LineBuffer m_line;
    Painter::Align m_align;
    /// Where the text starts, from the left of the text area.
    int m_indent = 0;
    bool m_bSelecting = false;
    bool m_bCaretLit = true;
    std::optional<Util::RunLoop::Timer> m_blinkTimer;
};

} // namespace UI::Native::X11
