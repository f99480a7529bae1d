#pragma once

#include "Util/Object/Object.h"

#include <memory>

namespace DSP::Fractavo
{
class LegacyPatchBank;
}

namespace Model
{

class Fractavo;

namespace BuiltInBank
{
enum Number : uint32_t
{
    Default,
    Empty,
    Count
};
} // namespace BuiltInBank

/// Where the bank came from. Exactly one of the two is valid, unless nothing is loaded.
struct LoadedPresetInfo
{
    checked_value<String> m_path;
    checked_uint m_builtInBank;
};

/// Saves and loads presets, and knows which one is loaded and whether it has been changed since.
/// It shows no message: what fails answers false and changes neither bank nor file.
class PresetManager : public Object
{
    OBJECT(Model::PresetManager, Object);

public:
    /// A larger file is refused unread. The largest that can be written, every slot a gesture with every value
    /// changed, a full length list and a name of 4096 quotation marks, takes 13.9 MB; reading one of this size
    /// keeps the editor busy for about a second.
    static constexpr std::size_t kMaxPresetBytes = 32 << 20;

    /// Loads the built-in default bank.
    explicit PresetManager(Fractavo& model);
    ~PresetManager() override;

    SIGNAL(sigDirtyChanged, bool bDirty);
    SIGNAL(sigLoadedPresetChanged, const Model::LoadedPresetInfo& loadedPresetInfo);
    SIGNAL(sigRefreshPresetFileList);

    /// Makes the preset folder if the file lies directly in it.
    bool WritePreset(String path);
    /// The system's reason why the last write failed, if it gave one.
    const String& GetWriteFailure() const { return m_strWriteFailure; }
    bool ReadPreset(String path);
    /// With a built-in bank loaded there is nothing to write, which counts as success.
    bool SaveCurrentPreset();
    void LoadBuiltInBank(uint32_t number);
    /// The first patch of an old bank file becomes the bank, untitled and unsaved.
    bool ImportLegacyBank(const String& path);

    LoadedPresetInfo GetLoadedPresetInfo() const { return m_loadedPresetInfo; }
    /// The loaded file has been moved.
    void SetLoadedPresetPath(const String& path);
    /// The loaded file is gone. The bank stays, as a changed default bank.
    void SetUntitledPreset();
    /// Takes back the identity that the host's project holds, if it holds one. False when it refuses a preset path
    /// outside the preset folder, and shows the bank as a changed, unnamed one instead.
    bool RestoreLoadedPreset();
    /// The host has loaded a project, so the bank no longer comes from the preset that was loaded before. The bank
    /// is marked changed exactly when it differs from what the preset that the project names holds, or when that
    /// preset lies outside the preset folder.
    void FollowLoadedProject();

    bool IsDirty() const { return m_bDirty; }
    void SetDirty(bool bDirty);
    /// With a "*" in front while there are unsaved changes.
    String DisplayName() const;

    /// With its closing slash. It need not exist.
    String PresetRootFolder() const;
    /// Why the preset folder can neither be listed nor hold presets, in words for the user; empty when nothing is
    /// wrong with it, and while it is yet to be made.
    String PresetFolderProblem() const;
    /// Whether the path, once ".." is resolved, lies below the preset folder. Links are not followed.
    bool IsInPresetFolder(const String& path) const;
    /// A free path beside that one, numbered from 2.
    static String MakeUniqueFileName(const String& path);
    void RefreshPresetFileList() { sigRefreshPresetFileList(); }

    /// For developers: the bank in the binary form that the built-in default has.
    bool DumpEmbeddedDefault(const String& path);
    bool LoadEmbeddedDefaultFile(const String& path);

private:
    void AdoptCleanPreset(const LoadedPresetInfo& info);
    void SetLoadedPresetInfo(const LoadedPresetInfo& info);
    void PublishLoadedPreset();
    bool HoldsLoadedPreset() const;

    Fractavo* m_pModel;
    std::unique_ptr<DSP::Fractavo::LegacyPatchBank> m_pLegacyBank;
    LoadedPresetInfo m_loadedPresetInfo;
    bool m_bDirty = false;
    String m_strWriteFailure;
};

} // namespace Model
