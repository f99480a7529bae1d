/*
 * Lets the user browse folders and pick files, a folder or a name to save under. The constructor
 * stacks the rows from top to bottom, and Run fills the list, shows the window and returns what
 * OnAccept stored. GetFolderToEnter and GetChoice work out what accepting would do; UpdateControls
 * asks them to enable the accept button and OnAccept asks them to act, so the two agree. The panel
 * is held by reference and changed when a format is picked, so it has to outlive the dialog.
 */
#include "UI/Native/X11/Prompts/FileChooser.h"

#include "UI/Native/X11/Prompts/AlertBox.h"
#include "UI/Native/X11/Prompts/MenuTracker.h"
#include "UI/Native/X11/Prompts/TextPrompt.h"
#include "Util/Files/File.h"
#include "Util/Files/FileIO.h"
#include "Util/Files/Path.h"

namespace UI::Native::X11
{

namespace
{

constexpr int kWidth = 560;
constexpr int kListRows = 12;
constexpr int kCaptionWidth = 84;
constexpr int kFormatWidth = 130;

/// The nearest that there is, up to the root.
Util::Dir FindExisting(Util::Dir folder)
{
    if (folder.IsEmpty())
        folder = Util::Dir("~/");
    // Climbs one level at a time: if only /a exists, /a/b/c ends up as /a.
    while (!folder.IsRoot() && !folder.Exists())
        folder = folder.GetParent();
    return folder.IsEmpty() ? Util::Dir("/") : Util::Dir(Util::Path::Normalize(folder));
}

} // namespace

FileChooser::FileChooser(shared_ptr<Desktop> pDesktop, FileDialog::Panel& panel)
    : Dialog(std::move(pDesktop), panel.parentView), m_panel(panel)
{
    // The order of these calls fixes both the rows and the Tab order. The check boxes look at
    // m_pName for their indent, and AddButtons needs the final m_nextRowTop for the height of the
    // window, so it comes last.
    AddFolderRow();
    AddList();
    SetFocus(m_pList);
    if (m_panel.kind == Kind::Save)
        AddNameRow();
    if (!m_panel.outputOptions.choices.empty())
        AddFormatRow();
    AddCheckBoxes();
    AddButtons();
}

std::vector<String> FileChooser::Run()
{
    // The folder comes first: it fills the list that Select searches, and RunDialog calls
    // UpdateControls, which reads m_folder.
    ShowFolder(m_panel.folder);
    if (m_pName)
        m_pName->SetText(m_panel.strFileName);
    else
        m_pList->Select(m_panel.strFileName);

    RunDialog(m_panel.strTitle, m_size);
    return m_result;
}

// Layout

Rect FileChooser::TakeRow(int height)
{
    // The exchange hands out the current top and moves the next one down by the height and a gap.
    const int top = std::exchange(m_nextRowTop, m_nextRowTop + height + Theme::kGap);
    return Rect::FromXYWH(Theme::kMargin, top, kWidth - 2 * Theme::kMargin, height);
}

Rect FileChooser::TakeCaptionedRow(const String& strCaption)
{
    Rect row = TakeRow(Theme::kControlHeight);
    // Captions are no controls; they are only recorded here and drawn by PaintBackdrop.
    m_captions.push_back({Rect::FromPointAndSize(row.TopLeft(), {kCaptionWidth, row.Height()}), strCaption});
    row.m_left += kCaptionWidth;
    return row;
}

void FileChooser::AddFolderRow()
{
    m_pathRect = TakeRow(Theme::kControlHeight);
    m_pParentButton = &Add<Button>(Button::Look{.symbol = Symbol::ChevronUp}, [this] { ShowParentFolder(); });
    m_pParentButton->SetRect(Rect::FromPointAndSize(m_pathRect.TopLeft(), {m_pathRect.Height(), m_pathRect.Height()}));
    m_pathRect.m_left += m_pathRect.Height() + Theme::kGap;
    if (m_panel.kind != Kind::Save && m_panel.kind != Kind::ChooseFolder)
        return;

    auto& button = Add<Button>(Button::Look{.strLabel = "New Folder"}, [this] { MakeNewFolder(); });
    const int width = button.GetPreferredWidth(GetFont());
    // Rect edges are inclusive, hence the + 1: with a right edge of 539 and a width of 100 the
    // button covers 440 to 539.
    button.SetRect(Rect::FromXYWH(m_pathRect.m_right + 1 - width, m_pathRect.m_top, width, m_pathRect.Height()));
    m_pathRect.m_right -= width + Theme::kGap;
}

void FileChooser::AddList()
{
    m_pList = &Add<FileList>(FileList::Behaviour{.bSelectsSeveral = m_panel.kind == Kind::OpenFiles,
                                                 .onSelectionChanged = [this] { OnSelectionChanged(); },
                                                 .onDoubleClick = [this] { OnDoubleClick(); }});
    m_pList->SetRect(TakeRow(FileList::GetHeightOf(kListRows)));
}

void FileChooser::AddNameRow()
{
    m_pName = &Add<TextField>(*this);
    m_pName->SetRect(TakeCaptionedRow("Name:"));
    SetFocus(m_pName);
}

void FileChooser::AddFormatRow()
{
    const FileDialog::OutputOptionsWidget& options = m_panel.outputOptions;
    const Rect row = TakeCaptionedRow("File Format:");
    const String strFormat =
        options.uInitialType < options.choices.size() ? options.choices[options.uInitialType].strName : "";
    m_pFormatButton = &Add<Button>(Button::Look{strFormat, Symbol::ChevronDown}, [this] { ChooseFormat(); });
    m_pFormatButton->SetRect(Rect::FromPointAndSize(row.TopLeft(), {kFormatWidth, row.Height()}));
    if (!options.onOptions)
        return;

    auto& button = Add<Button>(Button::Look{.strLabel = "Set Output Options…"},
                               [this] { m_panel.outputOptions.onOptions(m_panel.parentView); });
    button.SetRect(Rect::FromXYWH(row.m_left + kFormatWidth + Theme::kGap, row.m_top,
                                  button.GetPreferredWidth(GetFont()), row.Height()));
}

void FileChooser::AddCheckBoxes()
{
    // The first is the lowest.
    for (auto widget = m_panel.checkboxes.rbegin(); widget != m_panel.checkboxes.rend(); ++widget)
    {
        auto& box = Add<CheckBox>(widget->strLabel, widget->bOn, widget->onToggled);
        // An empty caption indents the boxes to line up with the name field when there is one.
        box.SetRect(m_pName ? TakeCaptionedRow("") : TakeRow(Theme::kControlHeight));
        box.SetEnabled(widget->bEnabled);
    }
}

void FileChooser::AddButtons()
{
    const char* pszVerb = m_panel.kind == Kind::Save ? "Save" : m_panel.kind == Kind::ChooseFolder ? "Choose" : "Open";
    // Cancel is added first so that Tab reaches it first, although PlaceButtons gets it second and
    // puts it on the left.
    auto& cancel = Add<Button>(Button::Look{.strLabel = "Cancel"}, [this] { End(); });
    m_pAcceptButton = &Add<Button>(Button::Look{.strLabel = pszVerb, .bDefault = true}, [this] { OnAccept(); });
    // m_nextRowTop already includes the gap below the last row, so the buttons stand two gaps
    // under it.
    m_size = {kWidth, m_nextRowTop + Theme::kGap + Theme::kControlHeight + Theme::kMargin};
    PlaceButtons({m_pAcceptButton, &cancel}, m_size);
}

void FileChooser::PaintBackdrop(const Painter& painter)
{
    painter.Text(m_pathRect, m_folder, Theme::kText);
    for (const Caption& caption : m_captions)
        painter.Text(caption.rect, caption.strText, Theme::kDimText);
}

void FileChooser::UpdateControls()
{
    m_pParentButton->SetEnabled(!m_folder.IsRoot());
    // Return can reach OnAccept even while this button is disabled, so OnAccept makes the same
    // checks itself.
    m_pAcceptButton->SetEnabled(!GetChoice().empty() || !GetFolderToEnter().IsEmpty());
}

// Browsing

void FileChooser::ShowFolder(const Util::Dir& folder)
{
    m_folder = FindExisting(folder);
    std::vector<String> names;
    m_folder.GetFiles(names, {}, false, true);

    std::vector<FileList::Entry> entries;
    for (const String& strName : names)
    {
        // Names are appended straight to GetPath() here and below, which relies on that path
        // ending in a separator.
        const bool bFolder = Util::Dir(m_folder.GetPath() + strName).Exists();
        // Names with a leading dot and names that are not valid UTF-8 are left out. Folders are
        // listed whatever the allowed types, so that the user can browse through them.
        if (strName[0] != '.' && strName.IsValidUTF8() &&
            (bFolder || (m_panel.kind != Kind::ChooseFolder && HasAllowedType(strName))))
            entries.push_back({strName, bFolder});
    }
    // false sorts before true, so folders come first, then names regardless of case: b.txt, Zoo (a
    // folder) and A.txt become Zoo, A.txt, b.txt.
    std::ranges::stable_sort(
        entries, {}, [](const FileList::Entry& entry) { return std::pair(!entry.bFolder, entry.strName.ToLower()); });
    m_pList->SetEntries(std::move(entries));
}

void FileChooser::ShowParentFolder()
{
    if (!m_folder.IsRoot())
        ShowFolder(m_folder.GetParent());
}

void FileChooser::MakeNewFolder()
{
    const InlineEditorParams params{.centre =
                                        m_pathRect.TopLeft() + Point{m_pathRect.Width() / 2, m_pathRect.Height() / 2},
                                    .width = m_pathRect.Width(),
                                    .forbiddenCharacters = "/\\"};
    // A cancelled prompt and a blank name both end up empty and create nothing. The forbidden
    // slashes keep the new folder directly inside the shown one.
    const String strName = TextPrompt(GetView(), Theme::TextFont(), params).Run("New Folder").value_or("").Trimmed();
    if (strName.IsEmpty())
        return;

    try
    {
        const Util::Dir folder(m_folder.GetPath() + strName);
        folder.Create(false);
        ShowFolder(folder);
        // Inside the new folder what comes next is a name or a choice, and Return must not make another folder.
        SetFocus(m_pName ? static_cast<Control*>(m_pName) : m_pList);
    }
    catch (const Util::Exception::FileIO&)
    {
        const String strMessage = String("The folder “%1” could not be created.").Arg(strName);
        AlertBox(GetDesktop(), {GetId(), m_panel.strTitle, strMessage, AlertStyle::Warning, {"OK"}}).Run();
    }
}

void FileChooser::ChooseFormat()
{
    PopupMenu menu;
    // A single & in a menu title would mark a mnemonic, so it is doubled to show as itself.
    for (const FileDialog::OutputFileTypeChoice& choice : m_panel.outputOptions.choices)
        menu.AddItem(choice.strName.Replace("&", "&&"), choice.strName == m_pFormatButton->GetLabel());
    // Control rects are relative to the window, but the menu is placed in screen coordinates.
    const Rect button = m_pFormatButton->GetRect().Offset(GetView().GetScreenRect().TopLeft());
    const PopupMenu::ItemInfo* pItem =
        MenuTracker(GetDesktop(), GetId()).Run(menu, {button.m_left - 1, button.m_bottom + 1});
    if (!pItem)
        return;

    const String strName = m_pName->GetText();
    // Has to be found out before SelectType, which changes the allowed types that HasAllowedType
    // compares with.
    const bool bHadExtension = !m_panel.allowedTypes.empty() && HasAllowedType(strName);
    m_pFormatButton->SetLabel(pItem->strTitle);
    // Command ids are taken to count from 1 in the order of adding, so id 3 selects type 2.
    m_panel.SelectType(pItem->uCommandId - 1);
    // The matched type guarantees a dot, so FindLast has a value. For photo.jpg it is 5, and
    // Left(6) plus png gives photo.png. A name without an allowed extension is left as typed.
    if (bHadExtension)
        m_pName->SetText(strName.Left(strName.FindLast('.').Value() + 1) + m_panel.allowedTypes.front());
    // Lists the same folder again, as the new types let other files through.
    ShowFolder(m_folder);
}

void FileChooser::OnSelectionChanged()
{
    const std::vector<FileList::Entry> selection = m_pList->GetSelection();
    // A click on a folder leaves the typed name alone, so it survives browsing to another place.
    if (m_pName && !selection.empty() && !selection.front().bFolder)
        m_pName->SetText(selection.front().strName);
    if (m_panel.onSelectionChanged)
        m_panel.onSelectionChanged(selection.empty() ? String() : m_folder.GetPath() + selection.front().strName);
}

void FileChooser::OnDoubleClick()
{
    const std::vector<FileList::Entry> selection = m_pList->GetSelection();
    // Enters the folder directly and not through OnAccept, which in ChooseFolder mode would answer
    // with that folder and close.
    if (!selection.empty() && selection.front().bFolder)
        ShowFolder(Util::Dir(m_folder.GetPath() + selection.front().strName));
    else if (!selection.empty())
        OnAccept();
}

void FileChooser::OnUnusedKey(const KeyInput& input)
{
    // Backspace gets here only if the focused control had no use for it. Other keys are handed to
    // the list, so it can be operated while the focus is elsewhere.
    if (input.uKey == Key::kBackspace)
        ShowParentFolder();
    else
        m_pList->OnKeyDown(input);
}

// Accepting

void FileChooser::OnAccept()
{
    // Entering a folder takes precedence over accepting, and the dialog stays open.
    if (const Util::Dir folder = GetFolderToEnter(); !folder.IsEmpty())
    {
        // If the typed text named the folder, it has done its work. Left in place it could be read
        // again as a name, so the proposed file name returns. A folder entered through the list
        // keeps the typed name.
        if (m_pName && Util::Path::IsSame(GetTypedPath(), folder))
            m_pName->SetText(m_panel.strFileName);
        ShowFolder(folder);
        return;
    }

    const std::vector<String> choice = GetChoice();
    // When saving, GetChoice gives at most one path, so checking the front covers it all. A
    // refusal leaves the dialog open with the name intact.
    if (!choice.empty() && (!m_pName || MayReplace(choice.front())))
    {
        m_result = choice;
        End();
    }
}

bool FileChooser::HasAllowedType(const String& strName) const
{
    // The dot is part of the comparison: with type jpg, A.JPG matches but ajpg does not.
    return m_panel.allowedTypes.empty() || std::ranges::any_of(m_panel.allowedTypes, [&](const String& strType) {
               return strName.EndsWith(String(".") + strType, String::Case::Insensitive);
           });
}

Util::Dir FileChooser::GetFolderToEnter() const
{
    const std::vector<FileList::Entry> selection = m_pList->GetSelection();
    const bool bTyping = m_pName && GetFocus() == m_pName;
    // While the name field has the focus, the typed text counts and the selection does not. In
    // ChooseFolder mode a selected folder is the answer itself, so it is not entered.
    if (!bTyping && m_panel.kind != Kind::ChooseFolder && selection.size() == 1 && selection.front().bFolder)
        return Util::Dir(m_folder.GetPath() + selection.front().strName);

    const Util::Dir typed(GetTypedPath());
    return !typed.IsEmpty() && typed.Exists() ? typed : Util::Dir();
}

String FileChooser::GetTypedPath() const
{
    const String strName = m_pName ? m_pName->GetText().Trimmed() : String();
    if (strName.IsEmpty())
        return {};
    // Anything else is relative to the shown folder, including a name with a subfolder such as
    // sub/a.
    const bool bAbsolute = strName.StartsWith("/") || strName.StartsWith("~/");
    return Util::Path::ToNativeFile(bAbsolute ? Util::Path::AbsolutePath(strName) : m_folder.GetPath() + strName);
}

std::vector<String> FileChooser::GetChoice() const
{
    if (m_pName)
    {
        String strPath = GetTypedPath();
        if (strPath.IsEmpty() || !Util::Dir(Util::Path::GetFolder(strPath)).Exists())
            return {};
        // A failed match means that allowedTypes is not empty, so front() is valid. With jpg
        // first, photo becomes photo.jpg and photo.txt becomes photo.txt.jpg. Adding it here lets
        // MayReplace test the final name.
        if (!HasAllowedType(strPath))
            strPath += String(".") + m_panel.allowedTypes.front();
        // A folder of that name cannot be saved over, so there is nothing to accept.
        return Util::Dir(strPath).Exists() ? std::vector<String>() : std::vector{strPath};
    }

    const bool bWantsFolder = m_panel.kind == Kind::ChooseFolder;
    std::vector<String> paths;
    for (const FileList::Entry& entry : m_pList->GetSelection())
    {
        // Keeps files when opening and folders when choosing a folder; a folder in a mixed
        // selection is dropped.
        if (entry.bFolder == bWantsFolder)
            paths.push_back(m_folder.GetPath() + entry.strName);
    }
    // With nothing selected, the shown folder itself is the choice.
    if (paths.empty() && bWantsFolder)
        paths.push_back(m_folder);
    return paths;
}

bool FileChooser::MayReplace(const String& strPath)
{
    const Alert question{
        .parentView = GetId(),
        .strTitle = "Confirm Overwrite",
        .strMessage = String("“%1” already exists. Do you want to replace it?").Arg(Util::Path::GetFileName(strPath)),
        .style = AlertStyle::Warning,
        .buttons = {"Replace", "Cancel"},
        .uEscapeButton = 1};
    // The question appears only if the file exists. Escape and closing the box answer with index
    // 1, Cancel, so only an explicit Replace or Return on the default lets the file be
    // overwritten.
    return !Util::File(strPath).Exists() || AlertBox(GetDesktop(), question).Run() != question.uEscapeButton;
}

} // namespace UI::Native::X11
