#pragma once

#include "UI/Native/FileDialog.h"
#include "UI/Native/X11/Controls/FileList.h"
#include "UI/Native/X11/Controls/TextField.h"
#include "UI/Native/X11/Prompts/Dialog.h"

namespace UI::Native::X11
{

/// The open, save and folder dialog. Saving appends the extension and asks before it replaces a file.
class FileChooser final : public Dialog
{
public:
    FileChooser(shared_ptr<Desktop> pDesktop, FileDialog::Panel& panel);

    /// Empty if it was cancelled.
    std::vector<String> Run();

private:
    using Kind = FileDialog::Panel::Kind;

    struct Caption
    {
        Rect rect;
        String strText;
    };

    void PaintBackdrop(const Painter& painter) override;
    void OnAccept() override;
    void OnUnusedKey(const KeyInput& input) override;
    void UpdateControls() override;

    /// The next full-width row, from the top down.
    Rect TakeRow(int height);
    /// What is left of such a row after its caption.
    Rect TakeCaptionedRow(const String& strCaption);
    void AddFolderRow();
    void AddList();
    void AddNameRow();
    void AddFormatRow();
    void AddCheckBoxes();
    void AddButtons();

    void ShowFolder(const Util::Dir& folder);
    void ShowParentFolder();
    void MakeNewFolder();
    void ChooseFormat();
    void OnSelectionChanged();
    void OnDoubleClick();

    bool HasAllowedType(const String& strName) const;
    /// The typed name or the selected entry, if that is a folder to go into; else empty.
    Util::Dir GetFolderToEnter() const;
    String GetTypedPath() const;
    /// What accepting would answer; empty if there is nothing to accept.
    std::vector<String> GetChoice() const;
    bool MayReplace(const String& strPath);

    FileDialog::Panel& m_panel;
    Util::Dir m_folder;
    std::vector<String> m_result;

    int m_nextRowTop = Theme::kMargin;
    Size m_size;
    Rect m_pathRect;
    std::vector<Caption> m_captions;
    Button* m_pParentButton = nullptr;
    FileList* m_pList = nullptr;
    TextField* m_pName = nullptr; ///< Only when saving.
    Button* m_pFormatButton = nullptr;
    Button* m_pAcceptButton = nullptr;
};

} // namespace UI::Native::X11
