/*
 * Builds an Alert for each kind of message box and turns the index of the chosen button into the
 * caller's answer. All of them pass through RunAlert, which counts the box for its thread and asks
 * the platform, or answers with the escape button when message boxes are not allowed. A suppressed
 * question thus gets its harmless answer.
 */
#include "UI/Native/MessageBox.h"

#include "UI/Native/ModalPanel.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "Util/System/Thread.h"

namespace UI::Native
{

namespace
{

constexpr size_t kFirstButton = 0;
/// In every question the second button is the one that does no harm.
constexpr size_t kSecondButton = 1;

thread_local uint32_t t_uAlertCount = 0;

size_t Ask(NativeView parentView, const String& strTitle, const String& strMessage, AlertStyle style,
           std::vector<String> buttons)
{
    return RunAlert({parentView, strTitle, strMessage, style, std::move(buttons), kSecondButton});
}

String FromUTF16(std::u16string_view text)
{
    // A view need not end in a zero, and the String constructor is given no length, so the copy
    // adds one.
    std::vector<unsigned short> units(text.begin(), text.end());
    units.push_back(0);
    return String(units.data());
}

} // namespace

uint32_t GetAlertCount()
{
    return t_uAlertCount;
}

size_t RunAlert(const Alert& alert)
{
    // Counted before the permission is checked, so a box that is suppressed counts too.
    ++t_uAlertCount;
    // Lives until the answer is in, which keeps ModalPanel::IsAnyOpen true throughout.
    const ModalPanel modal;
    return Util::AreMessageBoxesAllowed() ? PlatformSupportFactory::GetInstance().RunAlert(alert) : alert.uEscapeButton;
}

String WithReason(const String& strMessage, const String& strReason)
{
    return strReason.IsEmpty() ? strMessage : strMessage + "\n" + strReason;
}

void MessageBoxOK(NativeView parentView, const String& strTitle, const String& strMessage, AlertStyle style)
{
    RunAlert({parentView, strTitle, strMessage, style, {"OK"}, kFirstButton});
}

void MessageBoxOKUTF16(std::u16string_view message, std::u16string_view title)
{
    if (!message.empty() && !title.empty())
        MessageBoxOK({}, FromUTF16(title), FromUTF16(message), AlertStyle::Warning);
}

bool MessageBoxOKCancel(NativeView parentView, const String& strTitle, const String& strMessage, AlertStyle style)
{
    return Ask(parentView, strTitle, strMessage, style, {"OK", "Cancel"}) == kFirstButton;
}

bool MessageBoxYesNo(NativeView parentView, const String& strTitle, const String& strMessage, AlertStyle style)
{
    return Ask(parentView, strTitle, strMessage, style, {"Yes", "No"}) == kFirstButton;
}

bool MessageBoxYesNoCancel(bool* pCancelled, NativeView parentView, const String& strTitle, const String& strMessage,
                           AlertStyle style)
{
    // Without a place to report a cancel, the box has no Cancel button and Escape means No.
    if (!pCancelled)
        return MessageBoxYesNo(parentView, strTitle, strMessage, style);

    // Cancel stands second because Ask gives Escape to that button. Yes is 0 and returns true; No
    // is 2 and returns false, as does Cancel, so the caller must look at *pCancelled to tell those
    // two apart.
    const size_t uButton = Ask(parentView, strTitle, strMessage, style, {"Yes", "Cancel", "No"});
    *pCancelled = uButton == kSecondButton;
    return uButton == kFirstButton;
}

bool MessageBoxRetryCancel(NativeView parentView, const String& strTitle, const String& strMessage, AlertStyle style)
{
    return Ask(parentView, strTitle, strMessage, style, {"Retry", "Cancel"}) == kFirstButton;
}

} // namespace UI::Native
