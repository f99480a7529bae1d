#include "editor/Controls/RangeMenu.h"

#include "UI/Core/Frame.h"
#include "UI/Native/PopupMenu.h"

namespace UI
{

RangeCommand RunRangeMenu(Window* pOwner, bool bLocked)
{
    // In the order of RangeCommand, since an item answers with its index.
    Native::PopupMenu menu;
    menu.AddItem("Locked", bLocked);
    menu.AddItem("Lock at Value");
    menu.AddItem("Flip Range");
    menu.AddItem("Full Range");

    const WeakGuard alive(pOwner);
    const checked_uint choice = menu.Popup(pOwner->GetFrame()->GetNativeView(), Cursor::GetPosition());
    return alive && choice.IsValid() ? static_cast<RangeCommand>(choice.Value()) : RangeCommand::None;
}

} // namespace UI
