/*
 * Turns the parameters of the save, open and folder dialogs into a Panel, has the platform show it
 * and returns the chosen paths. Each dialog goes through Run, which makes the paths absolute. The
 * panel is passed by reference, so SelectType can change its allowed types while it is open.
 */
#include "UI/Native/FileDialog.h"

#include "UI/Native/ModalPanel.h"
#include "UI/Native/PlatformSupportFactory.h"
#include "Util/Files/Path.h"

namespace UI::Native
{

using FileDialog::Panel;

namespace
{

// "*.wav;*.aif" becomes ";;wav;;;aif" and, without the empty pieces, "wav" and "aif". "*.*" leaves
// nothing, which allows every file.
std::vector<String> TypesOfPattern(const String& strPattern)
{
    std::vector<String> types =
        String::SplitAtChar(';', strPattern.Replace('*', ';').Replace('.', ';').Replace('\n', ';'));
    std::erase_if(types, [](const String& strType) { return strType.IsEmpty(); });
    return types;
}

std::vector<String> TypesOfChoice(const FileDialog::OutputOptionsWidget& options, uint32_t uIndex)
{
    // An index outside the list gives no types, and so no restriction.
    if (uIndex >= options.choices.size())
        return {};
    return {Util::Path::GetExtension(options.choices[uIndex].strPattern)};
}

std::vector<String> Run(Panel& panel)
{
    // Has to live until the platform call has returned.
    const ModalPanel modal;
    std::vector<String> paths = PlatformSupportFactory::GetInstance().RunFilePanel(panel);
    for (String& strPath : paths)
        strPath = Util::Path::AbsolutePath(strPath);
    return paths;
}

String FirstOf(const std::vector<String>& paths)
{
    return paths.empty() ? String() : paths.front();
}

} // namespace

void Panel::SelectType(uint32_t uIndex)
{
    if (uIndex >= outputOptions.choices.size())
        return;

    // The types and the caller's index are updated before the callback, so that it already finds
    // the new choice in place.
    allowedTypes = TypesOfChoice(outputOptions, uIndex);
    if (outputOptions.pSelectedType)
        *outputOptions.pSelectedType = uIndex;
    if (outputOptions.onTypeChanged)
        outputOptions.onTypeChanged(uIndex);
}

String RunSavePanel(const FileDialog::SaveParams& params)
{
    const FileDialog::OutputOptionsWidget& options = params.outputOptions;
    const bool bHasChoices = !options.choices.empty();
    // Set before the panel opens, so the caller has a valid answer even if the user never touches
    // the list. Without choices the variable is left alone.
    if (bHasChoices && options.pSelectedType)
        *options.pSelectedType = options.uInitialType;

    // The options are copied, but `pSelectedType` still points to the caller's variable, which
    // must last until the dialog closes.
    Panel panel{.kind = Panel::Kind::Save,
                .folder = params.folder,
                .strFileName = params.strFileName,
                .strTitle = params.strTitle,
                .parentView = params.parentView,
                .allowedTypes = bHasChoices ? TypesOfChoice(options, options.uInitialType)
                                            : TypesOfPattern(params.strFilterPattern),
                .outputOptions = options,
                .checkboxes = params.checkboxes};
    return FirstOf(Run(panel));
}

String ShowSaveFileDialog(FileDialog::SaveParams params)
{
    // `params` is a copy, so the caller's own list is untouched. With an options button these two
    // replace any choices given: index 0 is WAVE and 1 is AIFF.
    if (params.outputOptions.onOptions)
        params.outputOptions.choices = {{"WAVE", "*.wav"}, {"AIFF", "*.aif"}};
    return RunSavePanel(params);
}

String RunOpenPanel(const FileDialog::OpenParams& params, std::vector<String>* pAllPaths)
{
    // Passing a list is what permits several files.
    Panel panel{.kind = pAllPaths ? Panel::Kind::OpenFiles : Panel::Kind::OpenFile,
                .folder = params.folder,
                .strFileName = params.strFileName,
                .strTitle = params.strTitle,
                .parentView = params.parentView,
                .allowedTypes = String::SplitAtChar('\n', params.strFilterList.Replace(".", "")),
                .checkboxes = params.checkboxes,
                .onSelectionChanged = params.onSelectionChanged};
    const std::vector<String> paths = Run(panel);
    // Earlier entries of the list are kept, and a cancel adds nothing. The result is the first
    // path of this dialog, which need not be the first in the list.
    if (pAllPaths)
        pAllPaths->insert(pAllPaths->end(), paths.begin(), paths.end());
    return FirstOf(paths);
}

String ShowOpenFileDialog(const Util::Dir& folder, const String& strFileName, const String& strFilterList,
                          const String& strTitle, std::vector<String>* pAllPaths)
{
    return RunOpenPanel(
        {.folder = folder, .strFileName = strFileName, .strFilterList = strFilterList, .strTitle = strTitle},
        pAllPaths);
}

Util::Dir ShowFolderDialog(const Util::Dir& folder)
{
    Panel panel{.kind = Panel::Kind::ChooseFolder, .folder = folder};
    return Util::Dir(FirstOf(Run(panel)));
}

} // namespace UI::Native
