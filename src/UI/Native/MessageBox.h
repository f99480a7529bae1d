#pragma once

#include "UI/Native/NativeView.h"
#include "Util/Text/String.h"

#include <string_view>
#include <vector>

// Message boxes block until the user answers. Timers go on meanwhile, so the caller's window may be gone afterwards.

namespace UI::Native
{

enum class AlertStyle
{
    Information,
    Critical,
    Warning,
    Question,
    Notice
};

/// A message box, as the platform is asked to show it.
struct Alert
{
    NativeView parentView{};
    String strTitle;
    String strMessage;
    AlertStyle style = AlertStyle::Information;
    /// Return chooses the first.
    std::vector<String> buttons;
    /// What Escape chooses, and what counts as chosen if the box goes away unanswered.
    size_t uEscapeButton = 0;
};

/// The index of the button that was chosen.
size_t RunAlert(const Alert& alert);
/// How many this thread has run, by which a caller can tell that its signal has led to one.
uint32_t GetAlertCount();

/// The message of a failure, and on a line of its own the system's reason for it, when it gave one.
String WithReason(const String& strMessage, const String& strReason);

void MessageBoxOK(NativeView parentView, const String& strTitle, const String& strMessage, AlertStyle style);
/// Shows nothing unless both texts have something in them.
void MessageBoxOKUTF16(std::u16string_view message, std::u16string_view title);

/// Each is true if the first button of its name was chosen.
bool MessageBoxOKCancel(NativeView parentView, const String& strTitle, const String& strMessage, AlertStyle style);
bool MessageBoxYesNo(NativeView parentView, const String& strTitle, const String& strMessage, AlertStyle style);
bool MessageBoxYesNoCancel(bool* pCancelled, NativeView parentView, const String& strTitle, const String& strMessage,
                           AlertStyle style);
bool MessageBoxRetryCancel(NativeView parentView, const String& strTitle, const String& strMessage, AlertStyle style);

} // namespace UI::Native
