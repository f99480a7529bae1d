#include "UI/Core/ProductHooks.h"

#include "UI/Core/Frame.h"
#include "UI/Widgets/Scrolling/PlainScrollBar.h"

#include <utility>

namespace UI
{

namespace
{
ProductHooks g_hooks;
}

ProductHooks SetProductHooks(const ProductHooks& hooks)
{
    return std::exchange(g_hooks, hooks);
}

FocusIndicatorWindow* CreateProductFrameOverlay(Frame* pFrame, Window* pParent)
{
    return g_hooks.createFrameOverlay ? g_hooks.createFrameOverlay(pFrame, pParent) : nullptr;
}

ScrollBar* CreateProductScrollBar(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation)
{
    return g_hooks.createScrollBar ? g_hooks.createScrollBar(pFrame, pParent, strName, orientation)
                                   : new PlainScrollBar(pFrame, pParent, strName, orientation);
}

ComboBoxPopup* CreateProductComboPopupList(Native::HostWindow* pHostWindow, ComboBox* pComboBox)
{
    return g_hooks.createComboPopupList ? g_hooks.createComboPopupList(pHostWindow, pComboBox) : nullptr;
}

uint32_t GetProductPaletteColour(uint32_t uIndex)
{
    if (uIndex >= Frame::kDefaultColors.size())
        return 0;
    return g_hooks.getPaletteColour ? g_hooks.getPaletteColour(uIndex) : Frame::kDefaultColors[uIndex];
}

} // namespace UI
