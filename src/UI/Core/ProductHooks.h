#pragma once

#include "Util/Text/String.h"

#include <cstdint>

namespace UI
{

class ComboBox;
class ComboBoxPopup;
class FocusIndicatorWindow;
class Frame;
class ScrollBar;
class Window;

namespace Native
{
class HostWindow;
}

enum class Orientation
{
    Horizontal,
    Vertical
};

/// The choices that the toolkit leaves to the product. A hook that is left null keeps the toolkit's default.
struct ProductHooks
{
    FocusIndicatorWindow* (*createFrameOverlay)(Frame*, Window* pParent) = nullptr;
    ScrollBar* (*createScrollBar)(Frame*, Window* pParent, const String& strName, Orientation) = nullptr;
    ComboBoxPopup* (*createComboPopupList)(Native::HostWindow*, ComboBox*) = nullptr;
    uint32_t (*getPaletteColour)(uint32_t uIndex) = nullptr;
};

/// For the whole process; call it before the first frame is made. Returns the hooks that it replaces.
ProductHooks SetProductHooks(const ProductHooks& hooks);

/// The focus indicator of a new frame; by default none.
FocusIndicatorWindow* CreateProductFrameOverlay(Frame* pFrame, Window* pParent);

/// A scroll bar in the product's look; by default a plain grey one.
ScrollBar* CreateProductScrollBar(Frame* pFrame, Window* pParent, const String& strName, Orientation orientation);

/// The list for a new combo box's popup; by default none.
ComboBoxPopup* CreateProductComboPopupList(Native::HostWindow* pHostWindow, ComboBox* pComboBox);

/// The product's value for an entry of a frame's colour table; by default the toolkit's own.
uint32_t GetProductPaletteColour(uint32_t uIndex);

} // namespace UI
