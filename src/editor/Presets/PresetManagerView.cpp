/*
 * Builds the preset manager's window and connects its buttons, the explorer, the gesture list and
 * the model through signals and slots. The explorer does most of the file work, while this view
 * decides which buttons are enabled and asks before unsaved changes are dropped. The explorer puts
 * that question to slotConfirmSelectionChange and reports its choices to slotNewPresetSelected.
 * The constructor does not read the preset folder; LoadExplorer does. The handlers that go on
 * after a prompt or a deletion test a WeakGuard first, as the view may be gone by then.
 */
#include "editor/Presets/PresetManagerView.h"

#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Native/MessageBox.h"
#include "UI/Widgets/Bitmap.h"
#include "UI/Widgets/Scrolling/ScrollView.h"
#include "Util/Files/File.h"
#include "Util/Files/FileIO.h"
#include "Util/Files/Path.h"
#include "editor/Controls/Buttons/FractavoPushButton.h"
#include "editor/Controls/Decor/FractavoScrollBar.h"
#include "editor/Presets/GestureListBox.h"
#include "editor/Presets/MIDIControlView.h"
#include "editor/Presets/PresetExplorerView.h"

namespace UI
{

constexpr int kMargin = 26;
constexpr int kListsTop = 100;
constexpr int kGapBetweenLists = 19;
constexpr int kGestureListWidth = 372;
constexpr int kBelowGestureList = 78;

PresetManagerView::PresetManagerView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel)
    : Window(pFrame, pParent, strName),
      m_pPresets(pModel->GetPresetManager()),
      m_pBackground(new Bitmap(pFrame, this, "Background Bitmap", "UI/png/PresetManager/Background.png")),
      m_pScrollView(new ScrollView(
          pFrame, this, "Scroll View",
          {.m_layout = ScrollLayout::Column,
           .m_horizontalPolicy = ScrollPolicy::Never,
           .m_pVerticalBar = new FractavoScrollBar(pFrame, nullptr, "Scroll View ScrollBar", Orientation::Vertical)})),
      m_pExplorer(new PresetExplorerView(m_pPresets, pFrame, this, "Preset FileExplorer", pModel->GetPreferences())),
      m_pGestureList(new GestureListBox(pFrame, m_pScrollView, "Gesture List Box", pModel)),
      m_pMIDIControlView(new MIDIControlView(pFrame, this, "MIDIControlView"))
{
    m_pScrollView->SetWidth(kGestureListWidth);
    m_pScrollView->InsertChild(m_pScrollView->GetPaneCount(), m_pGestureList);
    m_pMIDIControlView->Hide();

    AddButton("Save As Button", "SaveAsNew", "1slotSaveAsButtonClicked()");
    m_pSaveButton = AddButton("Save Button", "Save", "1slotSaveButtonClicked()");
    m_pCloneBankButton = AddButton("Clone Bank Button", "CloneBank", "1slotCloneBankButtonClicked()");
    m_pDeleteBankButton = AddButton("Delete Bank Button", "DeleteBank", "1slotDeleteBankButtonClicked()");
    AddButton("New Folder Button", "NewFolder", "1slotNewFolderButtonClicked()");
    // Clone and Delete start disabled, as for a built-in bank, until the explorer reports another
    // choice. This call and the next use the button pointers, so the buttons must exist by now.
    slotNewPresetSelected(true);
    UpdateSaveButton();

    Resize(*this, m_pBackground->GetSize());
    SetDesignRole(DesignRole::LayoutOwner);
    SetLayoutName("PresetManager");
    LoadLayout();

    Model::GestureManager* pGestures = pModel->GetGestureManager();
    // Shows the current gesture at once; the signal connected below only tells of later requests.
    slotScrollPresetManager(pGestures->GetCurrentSlot().Value());

    Connect(m_pExplorer, "2sigNewPresetSelected(bool)", this, "1slotNewPresetSelected(bool)");
    Connect(m_pExplorer, "2sigSelectionDeleted()", this, "1slotSelectionDeleted()");
    Connect(m_pExplorer, "2sigConfirmSelectionChange(bool&)", this, "1slotConfirmSelectionChange(bool&)");
    Connect(pGestures, "2sigScrollPresetManager(uint)", this, "1slotScrollPresetManager(uint)");
    // slotConfirmOverwrite only shows the caption and text it is handed, so it serves this
    // deletion question as well.
    Connect(pGestures, "2sigConfirmGestureDeletion(bool&,const String&,const String&)", this,
            "1slotConfirmOverwrite(bool&,const String&,const String&)");
    Connect(m_pPresets, "2sigDirtyChanged(bool)", this, "1slotDirtyChanged(bool)");
    Connect(m_pPresets, "2sigRefreshPresetFileList()", this, "1slotRefreshPresetFileList()");
    Connect(m_pPresets, "2sigLoadedPresetChanged(const Model::LoadedPresetInfo&)", this,
            "1slotLoadedPresetChanged(const Model::LoadedPresetInfo&)");
}

// The label picks the image: "CloneBank" loads Label_CloneBank.png. The slot is a string with a
// leading 1, as signals have a leading 2, so renaming a slot means changing its string in the
// constructor too.
FractavoPushButton* PresetManagerView::AddButton(const char* name, const char* label, const char* slot)
{
    auto* pButton = new FractavoPushButton(GetFrame(), this, name);
    const Image pLabel = PNG::LoadResourceBitmap(String("UI/png/PresetManager/Labels/Label_%1.png").Arg(label));
    pButton->SetLabelBitmaps(pLabel, pLabel);
    Connect(pButton, "2sigClicked()", this, slot);
    return pButton;
}

void PresetManagerView::Paint(DrawContext& dc)
{
    dc.FillRect(GetBounds(), FillMode::Filled, kBlack, GetPaintAlpha());
    Window::Paint(dc);
}

void PresetManagerView::OnGeometryChanged()
{
    // The gesture list keeps its width and the explorer takes the rest. At a width of 1000,
    // listLeft is 1000 - 26 - 372 = 602 and the explorer gets 602 - 19 - 26 = 557, so it ends at
    // 583, 19 short of the list.
    const int listLeft = GetWidth() - kMargin - kGestureListWidth;
    const int panelHeight = m_pMIDIControlView->GetHeight();

    Resize(*m_pBackground, GetSize());
    m_pExplorer->SetGeometry(kMargin, kListsTop, listLeft - kGapBetweenLists - kMargin, m_pExplorer->GetHeight());
    m_pScrollView->SetGeometry(listLeft, kListsTop, kGestureListWidth, GetHeight() - kBelowGestureList - panelHeight);
    m_pMIDIControlView->SetGeometry(listLeft, GetHeight() - kMargin - panelHeight, kGestureListWidth, panelHeight);
}

// The gestures

bool PresetManagerView::OnKeyDown(uint32_t uKey, uint32_t uModifiers, bool bRepeat)
{
    return m_pGestureList->HandleKeyDown(uKey, uModifiers, bRepeat);
}

void PresetManagerView::slotScrollPresetManager(uint iGesture)
{
    // A row whose top is already in view leaves the list where it is, so it does not jump about.
    // Otherwise the row's top goes to the middle: with a top of 900 and a height of 400, the
    // position becomes 700.
    const int rowTop = m_pGestureList->GetEntryTop(iGesture);
    const int viewTop = m_pScrollView->GetScrollPosition().m_y;
    if (rowTop < viewTop || rowTop > viewTop + m_pScrollView->GetHeight())
        m_pScrollView->SetScrollPosition({0, rowTop - m_pScrollView->GetHeight() / 2});
}

void PresetManagerView::slotConfirmOverwrite(bool& bConfirm, const String& strCaption, const String& strText)
{
    bConfirm = Native::MessageBoxYesNo(GetFrame()->GetNativeView(), strCaption, strText, Native::AlertStyle::Question);
}

// The presets

void PresetManagerView::LoadExplorer()
{
    m_pExplorer->Reload();
    m_bExplorerLoaded = true;
}

void PresetManagerView::LoadExplorerOnce()
{
    if (!m_bExplorerLoaded)
        LoadExplorer();
}

void PresetManagerView::slotRefreshPresetFileList()
{
    // Reads the folder even if it has been read before, which also leaves LoadExplorerOnce nothing
    // to do.
    m_pExplorer->SelectLoadedPreset();
    LoadExplorer();
}

void PresetManagerView::UpdateSaveButton()
{
    // Without a path there is no file to save to, and SaveLoadedFile relies on having one. Both
    // the dirty signal and a change of preset lead here, since either can alter the answer.
    m_pSaveButton->SetEnabled(m_pPresets->IsDirty() && m_pPresets->GetLoadedPresetInfo().m_path.IsValid());
}

void PresetManagerView::slotNewPresetSelected(bool bBuiltIn)
{
    m_pCloneBankButton->SetEnabled(!bBuiltIn);
    m_pDeleteBankButton->SetEnabled(!bBuiltIn);
}

void PresetManagerView::SaveLoadedFile()
{
    const String strPath = Util::Path::ToNativeFile(m_pPresets->GetLoadedPresetInfo().m_path.Value());
    if (!m_pPresets->SaveCurrentPreset())
        Native::MessageBoxOK(
            GetFrame()->GetNativeView(), "Error",
            Native::WithReason(String("Unable to save the preset %1.").Arg(strPath), m_pPresets->GetWriteFailure()),
            Native::AlertStyle::Information);
}

void PresetManagerView::slotSaveAsButtonClicked()
{
    m_pExplorer->SaveAs();
}

void PresetManagerView::slotCloneBankButtonClicked()
{
    m_pExplorer->CloneBank();
}

void PresetManagerView::slotDeleteBankButtonClicked()
{
    // alive is tested after DeleteSelection, in whose course the view may go; m_pPresets is read
    // only if the view is still there.
    const WeakGuard alive(this);
    if (m_pExplorer->DeleteSelection() && alive)
        m_pPresets->RefreshPresetFileList();
}

void PresetManagerView::slotNewFolderButtonClicked()
{
    // The preset folder itself is only made when something is first put into it.
    try
    {
        Util::Dir(m_pPresets->PresetRootFolder()).Create(true);
    }
    catch (const Util::Exception::FileIO&)
    {
        return;
    }
    m_pExplorer->NewFolder();
}

void PresetManagerView::slotSelectionDeleted()
{
    // The disk is asked rather than the deleted path, so a preset that went along with its folder
    // is noticed too. The bank then becomes untitled.
    const checked_value<String> loaded = m_pPresets->GetLoadedPresetInfo().m_path;
    if (loaded.IsValid() && !Util::File(loaded.Value()).Exists())
        m_pPresets->SetUntitledPreset();
    // Read again, as SetUntitledPreset may have changed it. With no file loaded there is nothing
    // to clone or delete.
    if (!m_pPresets->GetLoadedPresetInfo().m_path.IsValid())
        slotNewPresetSelected(true);
    m_pExplorer->SelectLoadedPreset();
}

void PresetManagerView::slotConfirmSelectionChange(bool& bConfirm)
{
    // A clean preset may be left at once. Otherwise No goes on without saving, Cancel stays, and
    // Yes goes on only if the bank is no longer dirty after the save.
    bConfirm = true;
    if (!m_pPresets->IsDirty())
        return;

    const WeakGuard alive(this);
    const checked_value<String> loaded = m_pPresets->GetLoadedPresetInfo().m_path;
    const String strQuestion =
        loaded.IsValid()
            ? String("Would you like to save the preset '%1'?").Arg(Util::Path::GetBaseName(loaded.Value()))
            : "Would you like to save the preset?";

    // The result alone cannot tell No from Cancel, so the box reports Cancel separately.
    bool bCancelled = false;
    const bool bSave = Native::MessageBoxYesNoCancel(&bCancelled, GetFrame()->GetNativeView(), "Save preset?",
                                                     strQuestion, Native::AlertStyle::Information);
    if (!alive || bCancelled || !bSave)
    {
        bConfirm = alive && !bCancelled;
        return;
    }

    if (loaded.IsValid())
        SaveLoadedFile();
    else
        m_pExplorer->SaveAs();

    // If the save failed, going on would lose the very changes that the user wanted to keep.
    bConfirm = alive && !m_pPresets->IsDirty();
}

} // namespace UI
