/*
 * Fills a canvas with the product's fonts and its named colours, opacities, switches and measures,
 * and hands the toolkit its hooks. The values live in constant tables, one for each type of
 * setter, and ApplyColourScheme copies them entry by entry under their names. Fonts and palette
 * belong to the canvas passed in, whereas the hooks are installed without one. Controls look up
 * fonts by index, so registration has to come first.
 */
#include "editor/Controls/ColourScheme.h"

#include "UI/Core/Canvas.h"
#include "UI/Core/ProductHooks.h"
#include "UI/Graphics/Font.h"
#include "editor/Controls/Decor/FractavoScrollBar.h"

#include <utility>

namespace UI
{
namespace
{

// The controls read only a few of these. The rest are there for layout files to name.
constexpr std::pair<const char*, uint32_t> kColors[] = {
    {"BackgroundColor", 0xFF000D23},
    {"CheckBoxColor", 0xFFAFAFAF},
    {"ComboBoxButtonDownColor", 0xFF949494},
    {"ComboBoxButtonMarkingColor", 0xFF4B4B4B},
    {"ComboBoxButtonUpColor", 0xFF949494},
    {"ComboBoxFillColor", 0xFF2C3E57},
    {"ComboBoxLabelTextColor", 0xFFAFAFAF},
    {"ComboBoxOutlineColor", 0xFF949494},
    {"ComboBoxPopupFrameColor", 0xFF949494},
    {"ComboBoxPopupSelectedColor", 0xFF8192A8},
    {"ComboBoxPopupSelectedTextColor", 0xFF191919},
    {"ComboBoxPopupSeparatorColor", 0xFF404040},
    {"ComboBoxPopupTextColor", 0xFFAFAFAF},
    {"ComboBoxPopupUnselectedColor", 0xFF2C3E57},
    {"ComboBoxTextColor", 0xFFE1E1E1},
    {"ControlCurveConnectionLineColor", 0xFFFFFFFF},
    {"ControlCurveReadoutColor", 0xFFFFFFFF},
    {"ControlCurveTargetLineColor", 0xFFFFFFFF},
    {"DialogActiveTextColor", 0xFFAFAFAF},
    {"DialogBackgroundColor", 0x34000D23},
    {"DialogForegroundColor", 0xFF949494},
    {"DisabledTextColor", 0xFF353535},
    {"EditBoxBackgroundColor", 0xFF465261},
    {"EditBoxBorderColor", 0xFF6F7F93},
    {"EditBoxTextColor", 0xFFFFFFFF},
    {"FadedTextColor", 0xFF666666},
    {"FilterCurveActiveAuxColor", 0xFF0000FF},
    {"FilterCurveActiveColor", 0xFF004366},
    {"FilterCurveCompositeColor", 0xFF00A8FF},
    {"FilterCurveExtraColor", 0xFFFFFF00},
    {"FilterCurveShadingColor", 0xFF00FF00},
    {"FocusIndicatorColor", 0xFFFFFFFF},
    {"HistogramBackgroundColor", 0xFF808080},
    {"HistogramBarColor", 0xFF6EB9FF},
    {"HistogramBorderColor", 0xFF808080},
    {"HistogramTextColor", 0xFF949494},
    {"HistogramThresholdHandleColor", 0xFFFF0000},
    {"LabelTextColor", 0xFF949494},
    {"ListBoxBorderColor", 0xFF949494},
    {"ListBoxItemHighlightedFillColor", 0x87AFAFAF},
    {"ListBoxItemSelectedFillColor", 0x874F657F},
    {"ListBoxItemSelectedTextColor", 0xFF9DA3AB},
    {"ListBoxItemTextColor", 0xFF6C7C90},
    {"MenuFrameColor", 0xFF888888},
    {"MenuSelectedColor", 0xFFBABABA},
    {"MenuTextSelectedColor", 0xFF404040},
    {"MenuTextUnselectedColor", 0xFFBABABA},
    {"MenuUnselectedColor", 0xFF404040},
    {"MeterLabelColor", 0xFF827F7C},
    {"MeterReadoutGreenColor", 0xFFAFAFAF},
    {"MeterReadoutRedColor", 0xFFFF1414},
    {"MeterReadoutYellowColor", 0xFFFEC940},
    {"MeterSubTickColor", 0xFF827F7C},
    {"MeterTickColor", 0xFF827F7C},
    {"MeteringColor", 0xFF555555},
    {"PushButtonFillColor", 0xFF949494},
    {"PushButtonOutlineColor", 0xFF949494},
    {"PushButtonTextColor", 0xFFAFAFAF},
    {"RulerBackgroundColor", 0x6E000D23},
    {"RulerLabelColor", 0xFF868686},
    {"RulerLabelShadowColor", 0xFF131313},
    {"RulerOnDialogWindowBackgroundColor", 0x77000D23},
    {"RulerTickColor", 0xFF868686},
    {"ScrollBarArrowColor", 0xFF949494},
    {"ScrollBarForegroundColor", 0xFF949494},
    {"ScrubTextBackgroundColor", 0xFF000D23},
    {"ScrubTextLabelTextColor", 0xFF949494},
    {"ScrubTextTextColor", 0xFF949494},
    {"SeparatorColor", 0xFFAFAFAF},
    {"SliderColor", 0xFF949494},
    {"SliderFillColor", 0xFF2C3E57},
    {"SliderLabelColor", 0xFFAFAFAF},
    {"SliderReadoutFillColor", 0xFF2C3E57},
    {"SliderReadoutTextColor", 0xFFE1E1E1},
    {"StatusBarActiveTextColor", 0xFFFF8400},
    {"StatusBarInactiveTextColor", 0xFF949494},
    {"TabFillColor", 0xFF8192A8},
    {"TabLineColor", 0xFF949494},
    {"TabTextActiveColor", 0xFF191919},
    {"TabTextNormalColor", 0xFFAFAFAF},
    {"TextColor", 0xFFAFAFAF},
    {"TouchscreenHeaderFooterEdgeColor", 0xFF707070},
    {"TouchscreenHeaderFooterFillColor", 0xAB707070},
    {"TouchscreenPrimaryColor", 0xFFFFFFFF},
    {"TouchscreenSecondaryColor", 0xFF949494},
};

// Opacities from 0 to 0xFF, kept apart from the alpha byte that leads each colour above.
// PushButtonInteriorAlpha at 0x33 is 51 of 255, a fifth opaque, while its pressed counterpart at
// 0x88 is 136, a little over half.
constexpr std::pair<const char*, uint8_t> kAlphas[] = {
    {"ControlCurveConnectionLineAlpha", 0xFF},
    {"ControlCurveTargetLineAlpha", 0xFF},
    {"FilterCurveShadingAlpha", 0x28},
    {"HistogramBackgroundAlpha", 0x36},
    {"PushButtonInteriorAlpha", 0x33},
    {"PushButtonPressedInteriorAlpha", 0x88},
    {"SliderHHandleAlpha", 0xEB},
    {"SliderHInteriorAlpha", 0xFF},
    {"SliderReadoutTabAlpha", 0xFF},
    {"SliderVHandleAlpha", 0xEB},
    {"SliderVInteriorAlpha", 0xFF},
    {"TabActiveFillAlpha", 0xFF},
    {"TabActiveLineAlpha", 0xFF},
    {"TabInactiveFillAlpha", 0x23},
    {"TabInactiveLineAlpha", 0xFF},
};

// The names are plain strings, so the compiler notices no misspelling here; an entry takes effect
// only under exactly the name its reader asks for.
constexpr std::pair<const char*, bool> kBools[] = {
    {"CheckBoxFillWhenCheckedBool", false},
    {"SliderAutoLabelColorBool", true},
};

// These are signed, unlike the colours and opacities, since an offset may be negative, as
// CheckBoxLabelYOffsetInt is.
constexpr std::pair<const char*, int> kInts[] = {
    {"CheckBoxLabelXOffsetInt", 0},  {"CheckBoxLabelYOffsetInt", -1}, {"SliderHHandleWidthInt", 4},
    {"SliderHReadoutHeightInt", 10}, {"SliderVHandleHeightInt", 4},
};

// Looked up by position through the getPaletteColour hook, for indexes 0 to 7. The repeats are
// therefore needed: dropping the second 0xFF00FF00, at index 5, would shift the two entries after
// it.
constexpr uint32_t kFrameColors[] = {0xFF000000, 0xFFFFFFFF, 0xFF00FF00, 0xFF00FFFF,
                                     0xFFFFFF00, 0xFF00FF00, 0xFF00FF00, 0xFFFFFFFF};

} // namespace

// Gives each ProductFont index its own Font object, whose ownership is shared with the canvas.
// FractavoPushButton::SetFontIndex asks for an exact match and keeps its old index without one, so
// a button made before this call would miss its font.
void RegisterFonts(Canvas& canvas)
{
    // Each size is paired with its index by name, so the order of the rows does not matter. The
    // enum does not run by size either: Small is 1 with size 9, Medium is 2 with size 10, and
    // Normal is 0 with size 12.
    constexpr std::pair<ProductFont::Index, float> kSizes[] = {
        {ProductFont::Normal, 12}, {ProductFont::Small, 9}, {ProductFont::Medium, 10}};
    for (const auto& [index, size] : kSizes)
        canvas.SetFont(index, std::make_shared<Font>(FontDescription{"Verdana", size, TextMode::AntiAliased}));
}

// Each table goes to the setter for its own type, so a new entry needs only a row in the right
// table. No name occurs twice within a table, so the order of the rows has no effect, and a second
// call writes the same values again.
void ApplyColourScheme(Canvas& canvas)
{
    for (const auto& [name, color] : kColors)
        canvas.SetPaletteColor(name, color);
    for (const auto& [name, alpha] : kAlphas)
        canvas.SetPaletteAlpha(name, alpha);
    for (const auto& [name, value] : kBools)
        canvas.SetPaletteBool(name, value);
    for (const auto& [name, value] : kInts)
        canvas.SetPaletteInt(name, value);
}

void InstallProductHooks()
{
    // Neither lambda captures anything, and the colour table has static storage, so the hooks
    // depend on no object that could be destroyed before them.
    SetProductHooks({.createScrollBar = [](Frame* pFrame, Window* pParent, const String& strName,
                                           Orientation orientation) -> ScrollBar* {
                         // No style is passed, so bars made through the hook take the default,
                         // Gray; a blue one has to be constructed directly.
                         return new FractavoScrollBar(pFrame, pParent, strName, orientation);
                     },
                     .getPaletteColour = [](uint32_t uIndex) { return kFrameColors[uIndex]; }});
}

} // namespace UI
