#pragma once

#include "UI/Native/X11/Controls/Control.h"

#include <functional>
#include <optional>

namespace UI::Native::X11
{

/// Acts on a click, or on Space or Return while it has the keyboard.
class Button : public Control
{
public:
    struct Look
    {
        String strLabel;
        /// To the right of the label, or alone.
        std::optional<Symbol> symbol;
        /// The one that Return chooses, unless the keyboard is on another button.
        bool bDefault = false;
    };

    Button(Look look, std::function<void()> action) : m_look(std::move(look)), m_action(std::move(action)) {}

    const String& GetLabel() const { return m_look.strLabel; }
    void SetLabel(const String& strLabel) { m_look.strLabel = strLabel; }
    int GetPreferredWidth(const Font& font) const;

    void Paint(const Painter& painter, const State& state) override;
    void OnMouse(const MouseInput& input) override;
    bool OnKeyDown(const KeyInput& input) override;
    bool OnReturn() override;
    bool TakesFocusOnClick() const override { return false; }

private:
    Look m_look;
    std::function<void()> m_action;
};

class CheckBox final : public Button
{
public:
    CheckBox(const String& strLabel, bool bOn, std::function<void(bool bOn)> onToggled);

    void Paint(const Painter& painter, const State& state) override;
    /// Space ticks it; Return still answers the dialog.
    bool OnReturn() override { return false; }

private:
    bool m_bOn;
};

} // namespace UI::Native::X11
