#pragma once

#include "editor/Controls/Skin.h"

namespace UI
{

/// How a readout writes a number.
struct ReadoutFormat
{
    checked_value<String> unit;
    checked_uint decimals; ///< 2 if absent.
    checked_float scale;   ///< Applied first.
};

/// A few characters in a bitmap font. A double click lets the user type; the owner decides what that means.
class Readout : public Window
{
    OBJECT(UI::Readout, Window);

public:
    enum class Kind
    {
        Small,
        Large,
        LargeGenerator
    };

    enum class Alignment
    {
        Left,
        Centre,
        Right
    };

    struct Interval
    {
        float from = 0.0f;
        float to = 0.0f;
    };

    /// Values in `input` are shown as the corresponding ones in `output`.
    struct Mapping
    {
        Interval input;
        Interval output;
    };

    enum class Sign
    {
        OnlyMinus,
        Always
    };

    Readout(Frame* pFrame, Window* pParent, const String& strName, Kind kind, Alignment alignment);

    /// What was typed, without the unit and without a leading "+".
    SIGNAL(sigInlineEdited, const String& strText);

    const String& GetText() const { return m_strText; }
    void SetText(const String& strText);
    void FormatValue(float fValue);
    void SetStyle(Alignment alignment);

    // Both take effect at the next FormatValue.
    void SetFormat(const ReadoutFormat& format) { m_format = format; }
    void SetMapping(const checked_value<Mapping>& mapping, Sign sign);
    const checked_value<Mapping>& GetMapping() const { return m_mapping; }

    /// The value that FormatValue would show as this text; invalid unless it is a finite number.
    checked_float ParseValue(const String& strText) const;

    void Paint(DrawContext& dc) override;
    bool OnMouseDoubleClick(const Point& pos, uint32_t uFlags) override;

private:
    String WithoutUnitAndPlus(String strText) const;

    int m_capacity;
    Alignment m_alignment;
    Sign m_sign = Sign::OnlyMinus;
    String m_strText;
    Image m_pBackground;
    Image m_pCharacters;
    ReadoutFormat m_format;
    checked_value<Mapping> m_mapping;
};

} // namespace UI
