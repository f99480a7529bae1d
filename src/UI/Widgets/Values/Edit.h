#pragma once

#include "UI/Core/Window.h"
#include "UI/Widgets/Values/ValueCurves.h"

namespace UI
{

class Text;

/// A single line of text that the user changes in the platform's inline editor. With a range it is a numeric field,
/// which parses, clamps and reformats whatever it is given.
class Edit : public Window
{
    OBJECT(UI::Edit, Window);

public:
    enum class Alignment
    {
        Left,
        Centre,
        Right
    };

    Edit(Frame* pFrame, Window* pParent, const String& strName, const String& strText);

    /// The user accepted an edit, or restored the default value.
    SIGNAL(sigDialogEdited);
    SIGNAL(sigAltClicked);
    SIGNAL(sigAccessibilityValueChanged);

    void SetText(const String& strText);
    const String& GetText() const { return m_strText; }
    /// Neither clamps nor emits.
    void SetValue(float fValue);
    const checked_float& GetValue() const { return m_value; }
    /// Null without a value.
    String FormatValue() const { return Format(m_value); }
    /// Reads `strText` as this field would, and leaves in it what the field would show.
    void ParseValue(String& strText, checked_float& value) const;

    void EditInline();
    void BeginEdit() { EditInline(); }
    bool IsEditing() const { return m_bEditing; }

    void SetAlignment(Alignment alignment);
    /// A maximum below the minimum, as at first, makes it a plain text field.
    void SetRange(const ValueRange& range) { m_range = range; }
    void SetDecimals(uint32_t uDecimals) { m_uDecimals = uDecimals; }
    /// What an Alt click restores.
    void SetDefaultValue(const checked_float& value) { m_defaultValue = value; }
    void SetDimWhenDisabled(bool bDim) { m_bDimWhenDisabled = bDim; }
    /// An Alt click emits sigAltClicked instead.
    void SetAltClickSignals(bool bSignals) { m_bAltClickSignals = bSignals; }
    void SetEditable(bool bEditable) { m_bEditable = bEditable; }
    /// Accepts "0x1F" and "$1F".
    void SetHexadecimalInput(bool bAccepted) { m_bHexadecimalInput = bAccepted; }

    /// Whatever a subclass wants to attach to the field.
    virtual String GetExtraText() const { return {}; }
    virtual int GetExtraValue() const { return 0; }

    bool FourthQuery() const override { return true; }
    void OnEnabledChanged(bool bEnabled) override;
    void OnGeometryChanged() override;
    void OnColorChanged(uint32_t uColor) override;
    void OnAlphaChanged(uint8_t alpha) override;
    bool OnMouseDown(const Point& pos, uint32_t uFlags) override;
    bool OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat) override;

private:
    String Format(const checked_float& value) const;
    float Clamp(float fValue) const;
    void ParseHexadecimal(String& strText, checked_float& value) const;
    void ShowText(const String& strText);

    Text* m_pLabel;
    Alignment m_alignment = Alignment::Left;
    String m_strText;
    ValueRange m_range{1.0f, 0.0f};
    uint32_t m_uDecimals = 1;
    checked_float m_value;
    checked_float m_defaultValue;
    bool m_bDimWhenDisabled = true;
    bool m_bAltClickSignals = false;
    bool m_bEditable = true;
    bool m_bHexadecimalInput = false;
    bool m_bEditing = false;
};

} // namespace UI
