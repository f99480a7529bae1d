/*
 * Turns key presses into changes to the selection, the windows' geometry and metrics, and the
 * layout files. OnKey handles backslash and, when something is selected, the arrows; OnKeyDown
 * gets the other presses and offers them first to a pending two-key command, then to an open
 * prompt, then to the screenshot key, then to the single commands. What one press leaves for the
 * next is kept in m_pendingCommand, m_promptKind and m_bCaptionStage. A text returned by a command
 * goes to the readout, and an empty one brings back the usual line.
 */
#include "UI/Design/Design.h"

#include "UI/Core/Frame.h"
#include "UI/Design/Arrangement.h"
#include "UI/Design/Screenshot.h"
#include "UI/Native/Keys.h"
#include "UI/Widgets/Buttons/PushButton.h"
#include "Util/Text/Ascii.h"
#include "Util/Text/Unicode.h"

// The designer's keys: single commands, two-key commands and the text prompts.

namespace UI
{

namespace
{

using Arrangement::Measure;

constexpr uint32_t kScreenshotKey = Key::kF1 + 7;
constexpr int kLargeStep = 10;
constexpr size_t kFewestToArrange = 2;
constexpr const char* kSaveFailed = "SaveLayout failed";
constexpr const char* kUnknownKey = "Unknown key";

// A second key of the align commands. The key is the capital letter, since key codes are the same
// with and without Shift.
struct AlignKey
{
    uint32_t uKey;
    Measure measure;
    const char* pszMessage;
};

constexpr AlignKey kAlignKeys[] = {{'L', Measure::Left, "Aligned left"}, {'R', Measure::Right, "Aligned right"},
                                   {'T', Measure::Top, "Aligned top"},   {'B', Measure::Bottom, "Aligned bottom"},
                                   {'W', Measure::Width, "Set widths"},  {'H', Measure::Height, "Set heights"}};

// A key that is not in the table leaves the windows as they are.
String AlignByKey(std::span<Window* const> windows, uint32_t uKey, Arrangement::Extreme extreme)
{
    const AlignKey* pKey = std::ranges::find(kAlignKeys, uKey, &AlignKey::uKey);
    if (pKey == std::end(kAlignKeys))
        return kUnknownKey;
    Arrangement::Align(windows, pKey->measure, extreme);
    return pKey->pszMessage;
}

// Empty after spacing, so the readout returns to its usual line, whereas AlignByKey names what it
// did.
String SpaceByKey(std::span<Window* const> windows, uint32_t uKey, Arrangement::Leftover leftover)
{
    if (uKey != 'H' && uKey != 'V')
        return kUnknownKey;
    Arrangement::Space(windows, uKey == 'H' ? Arrangement::Axis::Horizontal : Arrangement::Axis::Vertical, leftover);
    return {};
}

bool Has(uint32_t uModifiers, uint32_t uModifier)
{
    return (uModifiers & uModifier) != 0;
}

bool IsModifierKey(uint32_t uKey)
{
    return uKey == Key::kShift || uKey == Key::kControl || uKey == Key::kOption;
}

// Relies on the codes of the four arrows running from kLeft to kDown with no other key between
// them.
bool IsArrowKey(uint32_t uKey)
{
    return uKey >= Key::kLeft && uKey <= Key::kDown;
}

// Y grows downwards, so Up with a length of 10 gives {0, -10}. A key that is none of the other
// three counts as Down, so test with IsArrowKey first.
Point StepOfArrow(uint32_t uKey, int length)
{
    if (uKey == Key::kLeft || uKey == Key::kRight)
        return {uKey == Key::kLeft ? -length : length, 0};
    return {0, uKey == Key::kUp ? -length : length};
}

bool CanBeTyped(uint32_t uKey)
{
    return (uKey >= 'A' && uKey <= 'Z') || (uKey >= '0' && uKey <= '9') || uKey == Key::kSpace;
}

// Drops a whole UTF-8 character, not a byte: from the bytes 61 C3 A9 it steps back over A9 to C3
// and keeps only 61. An empty text stays empty.
String WithoutLastCharacter(const String& strText)
{
    // Back over the continuation bytes to the first byte of the last character.
    unsigned uLength = strText.GetLength();
    while (uLength > 0)
    {
        --uLength;
        if (Util::Unicode::IsCharacterStart(strText[uLength]))
            break;
    }
    return strText.Left(uLength);
}

/// `index` moved round a circle of `count` places.
size_t Wrapped(size_t index, int direction, size_t count)
{
    // Adding `count` before taking 1 keeps the unsigned index from passing below zero: one back
    // from 0 among 3 places is (0 + 3 - 1) % 3 = 2. `count` must not be 0.
    return (direction > 0 ? index + 1 : index + count - 1) % count;
}

} // namespace

// True keeps the key from the frame's windows. While the designer is engaged that holds for
// unknown keys and key releases too.
bool Design::OnKey(KeyEvent type, uint32_t uKey, int /*character*/, uint32_t uModifiers, bool bRepeat)
{
    // These two are the desktop's: the window menu and closing the window.
    if (!m_bActive || (IsAltDown() && (uKey == Key::kSpace || uKey == Key::kF4)))
        return false;
    // A modifier pressed on its own must stop here. After 'A', for example, the Shift key would
    // otherwise be taken for the second key and end the command with "Unknown key".
    if (type != KeyEvent::Down || IsModifierKey(uKey))
        return true;

    // Arrows come before the prompt and the two-key commands, and they repeat while held.
    if (IsArrowKey(uKey) && !m_selection.empty())
    {
        OnArrowKey(uKey, uModifiers);
    }
    else if (uKey == Key::kBackslash)
    {
        m_bShowSelection = !m_bShowSelection;
        InvalidateFrame();
    }
    else if (!bRepeat || uKey == Key::kTab)
    {
        // Of the keys that get here only Tab repeats, so holding down a toggle such as '1' acts
        // once.
        OnKeyDown(uKey, uModifiers);
    }
    return true;
}

void Design::OnKeyDown(uint32_t uKey, uint32_t uModifiers)
{
    String strMessage;
    // The order matters: the second key of a command, or a letter typed at a prompt, may also be a
    // single command, as 'B' and 'L' are.
    if (m_pendingCommand.IsValid())
        strMessage = FinishTwoKeyCommand(uKey);
    else if (m_promptKind != Prompt::None)
        OnPromptKey(uKey, uModifiers);
    else if (uKey == kScreenshotKey && OnScreenshotKey())
        return;
    else
        strMessage = RunCommand(uKey, uModifiers);

    if (strMessage.IsEmpty())
        GetReadoutText();
    else
        ShowReadoutText(strMessage);
}

void Design::OnArrowKey(uint32_t uKey, uint32_t uModifiers)
{
    // Pixels for a move or a resize, units for a metric: 10 with Shift, otherwise 1.
    const Point step = StepOfArrow(uKey, Has(uModifiers, Modifier::kShift) ? kLargeStep : 1);
    const auto resizeWith = [uModifiers](uint32_t uModifier) {
        return Has(uModifiers, uModifier) ? DragHandle::BottomRight : DragHandle::Body;
    };
    // While a metric is chosen the plain arrows change it, and Control gives them back to the
    // geometry.
    const bool bChangesMetric = m_metricIndex.IsValid() && !Has(uModifiers, Modifier::kControl);
    if (!bChangesMetric && HasTrimRect())
    {
        // Here Command resizes, while for windows Control does. Control already serves to get past
        // a chosen metric, so it could not also tell moving from resizing.
        SetTrimRect(MoveHandleBy(m_trimRect, resizeWith(Modifier::kCommand), step));
        return;
    }

    // Invalidated before and after, since the marks must vanish from the old place and appear at
    // the new one.
    InvalidateSelection();
    if (bChangesMetric)
    {
        // One number out of both axes: Right and Up give +1, Left and Down give -1, as for Up 0 -
        // (-1) = 1.
        ChangeMetric(step.m_x - step.m_y);
    }
    else
    {
        // With a metric chosen, only Control leads here, so the arrows can then resize windows but
        // not move them.
        const DragHandle handle = resizeWith(Modifier::kControl);
        Arrangement::ChangeEach(m_selection, [&](Window& window) {
            Arrangement::SetWindowRect(window, MoveHandleBy(window.GetGeometry(), handle, step), handle);
        });
    }
    InvalidateSelection();
    GetReadoutText();
}

/// True if a dialog was shown; the frame, and this designer with it, may be gone then.
bool Design::OnScreenshotKey()
{
    const bool bAlt = IsAltDown();
    const bool bShift = IsShiftDown();
    const bool bControl = IsControlDown();
    // The flags add up as 0 or 1 each, so none or two of them held at once is no screenshot
    // command.
    if (bAlt + bShift + bControl != 1)
        return false;

    if (bAlt)
    {
        m_bTrimMode = !m_bTrimMode;
        InvalidateFrame();
        // No dialog was shown, so OnKeyDown may go on. RunCommand has no case for this key and the
        // usual line is shown, now for the new mode.
        return false;
    }
    if (bControl)
        CopyScreenshotToClipboard(m_pFrame);
    else if (SaveScreenshot(m_pFrame, GetScreenshotRect()))
        ShowReadoutText("Saved screenshot to file");
    return true;
}

String Design::RunCommand(uint32_t uKey, uint32_t uModifiers)
{
    const bool bShift = Has(uModifiers, Modifier::kShift);
    const bool bCommand = Has(uModifiers, Modifier::kCommand);
    // Shift reverses the walk through siblings and through metrics.
    const int direction = bShift ? -1 : 1;

    switch (uKey)
    {
    case Key::kTab:
    case 'N':
        SelectSibling(direction);
        break;
    case 'C':
        SelectFirstChild();
        break;
    case 'P':
        // A top-level window has no parent, so this then passes null, as it does without a primary
        // window.
        Select(GetPrimary() ? GetPrimary()->GetParent() : nullptr);
        break;
    case 'D':
        if (bCommand)
            DeselectAll();
        break;
    case 'M':
        StepMetricIndex(direction);
        break;
    case 'B':
        StartNewButtonPrompt();
        break;
    case Key::kF2:
        StartPushButtonEdit();
        break;
    case '1':
        return ToggleNoSelect();
    case 'A':
        return StartTwoKeyCommand(bShift ? Command::AlignToLargest : Command::AlignToSmallest);
    case 'S':
        // Alt+S begins spacing, so it is tested before the Shift that would save the layout. A
        // plain 'S' does nothing.
        if (IsAltDown())
            return StartTwoKeyCommand(bShift ? Command::SpaceEqually : Command::SpaceToTheEnd);
        return bShift ? SaveLayout() : String();
    case 'G':
        return bCommand ? SaveDialogLayout() : String();
    case 'L':
        return bCommand ? LoadRootLayout() : String();
    default:
        break;
    }
    return {};
}

// Walking the tree

void Design::SelectSibling(int direction)
{
    const Window* pPrimary = GetPrimary();
    if (!pPrimary)
    {
        SelectFirstChild();
        return;
    }

    const Window* pParent = pPrimary->GetParent();
    const std::vector<Window*>& siblings = pParent ? pParent->GetChildren() : m_pFrame->GetTopLevelWindows();
    // Goes round at both ends: from the last of 4 siblings, index 3, forward is (3 + 1) % 4 = 0.
    // The primary window is itself in the list, so the count is at least 1.
    Select(siblings[Wrapped(pPrimary->GetIndex().Value(), direction, siblings.size())]);
}

void Design::SelectFirstChild()
{
    // Goes one level down from the primary window, or into the tree at the first top-level window
    // if nothing is selected.
    Select(GetPrimary() ? GetPrimary()->GetChild(0) : m_pFrame->GetTopLevelWindow(0));
}

String Design::ToggleNoSelect()
{
    for (Window* pWindow : m_selection)
    {
        // Each window flips on its own, so a mixed selection stays mixed. std::erase returns the
        // number removed, and 0 means that the window was not listed.
        if (std::erase(m_noSelectWindows, pWindow) == 0)
            m_noSelectWindows.push_back(pWindow);
    }
    DeselectAll();
    return "Toggled no-select state for selected windows";
}

// Metrics

// The place after the last metric stands for none.
void Design::StepMetricIndex(int direction)
{
    if (!GetPrimary())
        return;

    const auto uCount = static_cast<uint32_t>(GetPrimary()->GetMetrics().size());
    // No metric counts as place uCount, and an index left over from a window with more metrics is
    // cut to it. With 3 metrics there are 4 places: forward from none is (3 + 1) % 4 = 0, and back
    // from 0 is 3, none again.
    const uint32_t uFrom = std::min(m_metricIndex.ValueOr(uCount), uCount);
    m_metricIndex = static_cast<uint32_t>(Wrapped(uFrom, direction, uCount + 1));
    DropMissingMetric();
}

// Needs a valid m_metricIndex, which OnArrowKey has checked.
void Design::ChangeMetric(int change)
{
    const uint32_t uIndex = m_metricIndex.Value();
    Arrangement::ChangeEach(m_selection, [&](Window& window) {
        // The index was chosen on the primary window, and the others may have fewer metrics. Those
        // are passed over.
        if (uIndex < window.GetMetrics().size())
            window.SetMetric(uIndex, window.GetMetric(uIndex) + change);
    });
}

// Aligning and spacing

String Design::StartTwoKeyCommand(Command command)
{
    // Refused before the command is stored, so the next key is an ordinary one again.
    if (m_selection.size() < kFewestToArrange)
        return "Must select 2 or more objects";
    m_pendingCommand = command;
    return {};
}

String Design::FinishTwoKeyCommand(uint32_t uKey)
{
    using Arrangement::Extreme;
    using Arrangement::Leftover;

    if (m_selection.size() < kFewestToArrange)
        return {};

    // Copied out before ClearPrompt, so that the choice below does not depend on what that call
    // resets.
    const Command command = m_pendingCommand.Value();
    ClearPrompt();
    InvalidateSelection();
    const String strMessage =
        command == Command::AlignToSmallest || command == Command::AlignToLargest
            ? AlignByKey(m_selection, uKey, command == Command::AlignToLargest ? Extreme::Largest : Extreme::Smallest)
            : SpaceByKey(m_selection, uKey, command == Command::SpaceEqually ? Leftover::Drop : Leftover::Spread);
    InvalidateSelection();
    return strMessage;
}

// Layout files

String Design::SaveLayout() const
{
    const Window* pDialog = m_pFrame->GetActiveDialog();
    // An active dialog goes before the selection, and the root window serves when there is
    // neither.
    const Window* pOwner = pDialog ? pDialog : GetPrimary();
    if (!pOwner)
        pOwner = m_pFrame->GetRootWindow();
    // Climbs to the nearest window with a layout name of its own. If there is none up to the top,
    // pOwner ends as null and the frame saves its layout instead.
    while (pOwner && pOwner->GetLayoutName().IsEmpty())
        pOwner = pOwner->GetParent();

    if (!(pOwner ? pOwner->SaveLayout(pDialog != nullptr) : m_pFrame->SaveLayout()))
        return kSaveFailed;
    return String("Saved layout to %1.layout").Arg(pOwner ? pOwner->GetLayoutName() : m_pFrame->GetLayoutName());
}

String Design::SaveDialogLayout() const
{
    const Window* pDialog = m_pFrame->GetActiveDialog();
    if (!pDialog)
        return "No active dialog";
    return pDialog->SaveLayout(false) ? "Saved active dialog layout" : kSaveFailed;
}

String Design::LoadRootLayout()
{
    Window* pRoot = m_pFrame->GetRootWindow();
    if (!pRoot)
        return "No top-level window";
    if (!pRoot->LoadLayout())
        return "LoadLayout failed";

    // The marks of a selected window that has moved lie outside what it repaints.
    InvalidateFrame();
    return String("Loaded layout from %1.layout").Arg(pRoot->GetLayoutName());
}

// Text prompts

PushButton* Design::GetPrimaryButton() const
{
    // Null both without a selection and when the primary window is not a push button.
    return dynamic_cast<PushButton*>(GetPrimary());
}

void Design::StartPushButtonEdit()
{
    const PushButton* pButton = GetPrimaryButton();
    if (!pButton)
        return;
    // The prompt starts from the present name and caption, so confirming both without typing
    // changes nothing.
    m_promptKind = Prompt::EditButton;
    m_typedName = pButton->GetName();
    m_typedCaption = pButton->GetText();
}

void Design::OnPromptKey(uint32_t uKey, uint32_t uModifiers)
{
    if (uKey == Key::kEscape)
        ClearPrompt();
    else if (uKey == Key::kKeypadEnter)
        CommitPromptEntry();
    else
        TypePromptCharacter(uKey, uModifiers);
}

// Caps Lock is on all the while, so Shift alone decides the case.
void Design::TypePromptCharacter(uint32_t uKey, uint32_t uModifiers)
{
    // The same keys edit the name first and, once Enter has been pressed, the caption.
    String& strText = m_bCaptionStage ? m_typedCaption : m_typedName;
    const char capital = static_cast<char>(uKey);
    if (uKey == Key::kBackspace)
        strText = WithoutLastCharacter(strText);
    else if (CanBeTyped(uKey))
        strText += Has(uModifiers, Modifier::kShift) ? capital : Util::Ascii::ToLower(capital);
}

// Only the product knows how its buttons look, so the prompt for a new one makes none.
void Design::CommitPromptEntry()
{
    PushButton* pButton = GetPrimaryButton();
    // The exchange stands first so that it always runs. The first Enter finds false, moves on to
    // the caption and returns; the second finds true and writes both texts to the button.
    if (!std::exchange(m_bCaptionStage, true) || m_promptKind != Prompt::EditButton || !pButton)
        return;
    pButton->SetName(m_typedName);
    pButton->SetText(m_typedCaption);
    ClearPrompt();
}

} // namespace UI
