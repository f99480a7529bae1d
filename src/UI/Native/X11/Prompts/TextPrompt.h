#pragma once

#include "UI/Native/InlineEditor.h"
#include "UI/Native/X11/Controls/TextField.h"
#include "UI/Native/X11/Input/ModalLoop.h"

namespace UI::Native::X11
{

/// The inline editor: a text field in a window of its own, laid over another view. Return, Tab, a press elsewhere and
/// the loss of the keyboard commit; Escape and the view's death cancel.
class TextPrompt final : public ModalLoop, public DrawnView
{
public:
    TextPrompt(const View& owner, const FontDescription& font, const InlineEditorParams& params);

    std::optional<String> Run(const String& strText);

private:
    Verdict FilterMouse(const MouseInput& input, NativeView target) override;
    void OnKeyDown(const KeyInput& input) override;
    void OnKeyViewChanged() override;
    NativeView GetKeyView() const override { return GetOwner(); }

    void Paint(const Painter& painter) override;
    void OnMouse(const MouseInput& input) override { m_field.OnMouse(input); }

    void Commit();

    Rect m_place;
    TextField m_field;
    bool m_bCommitted = false;
};

} // namespace UI::Native::X11
