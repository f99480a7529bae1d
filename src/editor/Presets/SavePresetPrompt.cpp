/*
 * Proposes a free name, lets the user edit it, and writes the bank beside the loaded preset, or in
 * the root folder if none is loaded. A prompt blocks and the owner may go meanwhile, so alive is
 * tested before the next step. Backing out of the name or of the overwrite question ends it with
 * nothing written.
 */
#include "editor/Presets/SavePresetPrompt.h"

#include "Model/PresetManager.h"
#include "UI/Core/Frame.h"
#include "UI/Core/Window.h"
#include "UI/Explorer/FileExplorer.h"
#include "UI/Native/InlineEditor.h"
#include "UI/Native/MessageBox.h"
#include "Util/Files/File.h"
#include "Util/Files/Path.h"

namespace UI
{

constexpr int kFieldWidth = 154;

void RunSavePresetPrompt(Window* pOwner, const Point& centre, Model::PresetManager& presets)
{
    namespace Path = Util::Path;

    const checked_value<String> loaded = presets.GetLoadedPresetInfo().m_path;
    const String strNeighbour =
        loaded.IsValid() ? loaded.Value()
                         : Path::ToNative(presets.PresetRootFolder()) + "New Preset" + FileExplorer::kExtension;
    String strName = Path::GetBaseName(Model::PresetManager::MakeUniqueFileName(strNeighbour));

    const WeakGuard alive(pOwner);
    // Fetched once here, so that the boxes below need not go through pOwner.
    const NativeView view = pOwner->GetFrame()->GetNativeView();
    const bool bCommitted = Native::RunInlineEditor(pOwner->GetFrame(), strName,
                                                    {.centre = pOwner->GetAbsolutePosition() + centre,
                                                     .width = kFieldWidth,
                                                     .forbiddenCharacters = kForbiddenInPresetNames,
                                                     .alignment = Native::InlineEditorParams::Alignment::Centre});
    // The editor was given the same characters, but a slash that got through would change the
    // folder, so the name is checked again.
    if (!alive || !bCommitted || strName.IsEmpty() ||
        strName.View().find_first_of(kForbiddenInPresetNames) != std::string_view::npos)
        return;

    // With its extension on, not even ".." leads out of the folder.
    if (!strName.EndsWith(FileExplorer::kExtension))
        strName += FileExplorer::kExtension;
    const String strPath = Path::ToNative(Path::GetFolder(strNeighbour)) + strName;

    const String strQuestion =
        String("Are you sure you want to overwrite the preset '%1'?").Arg(Path::GetBaseName(strPath));
    // The order matters: the question comes up only for an existing file, and alive is read after
    // the answer.
    if (Util::File(strPath).Exists() &&
        !(Native::MessageBoxYesNo(view, "Overwrite preset?", strQuestion, Native::AlertStyle::Question) && alive))
        return;

    if (!presets.WritePreset(strPath))
        Native::MessageBoxOK(
            view, "Error",
            Native::WithReason(String("Unable to save the preset %1.").Arg(strPath), presets.GetWriteFailure()),
            Native::AlertStyle::Information);
}

} // namespace UI
