#pragma once

#include "UI/Native/NativeView.h"
#include "Util/Files/Dir.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace UI::Native
{

namespace FileDialog
{

struct CheckboxWidget
{
    String strLabel;
    std::function<void(bool bOn)> onToggled;
    bool bOn = false;
    bool bEnabled = true;
};

struct OutputFileTypeChoice
{
    String strName;    ///< As "WAVE".
    String strPattern; ///< As "*.wav".
};

/// The save dialog's "File Format:" list and "Set Output Options…" button. There are none without choices.
struct OutputOptionsWidget
{
    /// The button is there only if this is set.
    std::function<void(NativeView parentView)> onOptions;
    std::function<void(uint32_t uIndex)> onTypeChanged;
    std::vector<OutputFileTypeChoice> choices;
    /// Follows the chosen index; may be null.
    uint32_t* pSelectedType = nullptr;
    uint32_t uInitialType = 0;
};

struct SaveParams
{
    Util::Dir folder;
    String strFileName;
    String strFilterDescription;
    String strFilterPattern; ///< As "*.wav;*.aif". The format choices, if any, rule instead.
    String strTitle;
    NativeView parentView{};
    OutputOptionsWidget outputOptions;
    std::vector<CheckboxWidget> checkboxes;
};

struct OpenParams
{
    Util::Dir folder;
    String strFileName;
    String strFilterList; ///< One bare extension on each line, as ".wav".
    String strTitle;
    NativeView parentView{};
    std::vector<CheckboxWidget> checkboxes;
    std::function<void(const String& strPath)> onSelectionChanged;
};

/// A dialog of any kind, as the platform is asked to show it.
struct Panel
{
    enum class Kind
    {
        Save,
        OpenFile,
        OpenFiles,
        ChooseFolder
    };

    /// For the platform, when the user picks a format: changes the allowed types and tells the caller.
    void SelectType(uint32_t uIndex);

    Kind kind = Kind::OpenFile;
    Util::Dir folder;
    String strFileName;
    String strTitle;
    NativeView parentView{};
    /// Extensions without the point; none allows every file.
    std::vector<String> allowedTypes;
    OutputOptionsWidget outputOptions;
    std::vector<CheckboxWidget> checkboxes;
    std::function<void(const String& strPath)> onSelectionChanged;
};

} // namespace FileDialog

// These block until the user is done. They return absolute paths, or a null text or an empty folder on cancel.

String RunSavePanel(const FileDialog::SaveParams& params);
/// As RunSavePanel, but a dialog with an options button offers the formats WAVE and AIFF.
String ShowSaveFileDialog(FileDialog::SaveParams params);

/// With `pAllPaths` several files can be chosen; all are appended to it and the first is returned.
String RunOpenPanel(const FileDialog::OpenParams& params, std::vector<String>* pAllPaths = nullptr);
String ShowOpenFileDialog(const Util::Dir& folder, const String& strFileName, const String& strFilterList,
                          const String& strTitle, std::vector<String>* pAllPaths = nullptr);

Util::Dir ShowFolderDialog(const Util::Dir& folder);

} // namespace UI::Native
