/*
 * Moves whole banks between the gesture manager and preset files, built-in banks, old bank files
 * and the host's project, and tracks where the current bank came from and whether it has changed
 * since. Preset and legacy files are read into a local bank that is handed over only once it
 * proves good. The identity, the dirty mark and the copy kept in the host's state are then brought
 * up to date. RestoreLoadedPreset and FollowLoadedProject read that copy back. A cache shared by
 * the instances spares later ones from parsing the embedded default again.
 */
#include "Model/PresetManager.h"

#include "DSP/Fractavo/Engine/Fractavo.h"
#include "DSP/Fractavo/Legacy/LegacyPatchBank.h"
#include "DSP/PresetState/PresetState.h"
#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "Model/Storage/BinaryForm.h"
#include "Model/Storage/PresetDocument.h"
#include "Model/Storage/RecordCheck.h"
#include "Util/Files/ByteStream.h"
#include "Util/Files/Dir.h"
#include "Util/Files/File.h"
#include "Util/Files/Path.h"
#include "Util/Files/ResourceArchive.h"

#include <cerrno>
#include <mutex>
#include <optional>
#include <utility>

namespace Model
{
namespace
{

using Util::Exception::FileIO;

// Indexed by BuiltInBank::Number, so the order must follow that enumeration.
constexpr std::array<const char*, BuiltInBank::Count> kBuiltInBankNames = {"<Default>", "<Empty>"};
constexpr unsigned kFirstCopyNumber = 2;
constexpr unsigned kLastCopyNumber = 9999;

// The view borrows the bytes, so the vector must outlive whatever reads the text.
std::string_view TextOf(const std::vector<unsigned char>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

LoadedPresetInfo BuiltIn(uint32_t number)
{
    return {.m_builtInBank = number};
}

bool AreSame(const LoadedPresetInfo& a, const LoadedPresetInfo& b)
{
    return a.m_builtInBank == b.m_builtInBank && a.m_path.IsValid() == b.m_path.IsValid() &&
           Util::Path::IsSame(a.m_path.Value(), b.m_path.Value());
}

/// The built-in bank's state, and the bank shared with every instance that holds it, to the bit the same.
struct BuiltInState
{
    BankState state;
    std::shared_ptr<const Bank> pBank;
};

/// The built-in bank's state as `model` reads it, or nothing for one that is damaged. Every instance reads the same
/// bytes with the same default gesture, so what the first one read serves those that follow, which spares each of
/// them the parsing of 128 gestures. It keeps the bank that the instances share anyway. Any UI thread.
std::optional<BuiltInState> ReadBuiltInState(const Fractavo& model, std::span<const unsigned char> bytes)
{
    // The bytes and the default gesture form the key, the bank and the slot the result. Both
    // matter, because the same bytes may parse differently against another default gesture.
    struct Reading
    {
        std::span<const unsigned char> bytes;
        GestureRecord defaults;
        std::shared_ptr<const Bank> pBank; ///< null for a state that is damaged
        uint32_t currentSlot = 0;
    };
    static std::mutex mutex;
    static std::optional<Reading> last;

    const GestureRecord& defaults = model.GetGestureManager()->GetDefaultGesture();
    const std::scoped_lock lock(mutex);
    // The bytes are recognised by address and length, without comparing their contents, so they
    // must stay in place and unchanged for as long as the reading is kept.
    if (last && last->bytes.data() == bytes.data() && last->bytes.size() == bytes.size() &&
        IsSameRecord(last->defaults, defaults))
    {
        // A failed reading is remembered too, so damaged bytes are parsed once and not by every
        // new instance.
        if (!last->pBank)
            return std::nullopt;
        // The caller gets a bank of its own to change, next to the shared constant one.
        return BuiltInState{.state = {.bank = *last->pBank, .currentSlot = last->currentSlot}, .pBank = last->pBank};
    }

    Util::ByteStream stream(static_cast<unsigned>(bytes.size()), bytes.data());
    BankState state;
    const bool read = model.ParseState(stream, state);
    // Stored before the result is tested, so that failure is cached as well, and before the state
    // is moved out below, since ShareBank still needs its bank.
    last = Reading{.bytes = bytes,
                   .defaults = defaults,
                   .pBank = read ? GestureManager::ShareBank(state.bank) : nullptr,
                   .currentSlot = state.currentSlot};
    if (!read)
        return std::nullopt;
    return BuiltInState{.state = std::move(state), .pBank = last->pBank};
}

} // namespace

PresetManager::PresetManager(Fractavo& model) : Object("PresetManager"), m_pModel(&model)
{
    GestureManager& gestures = *model.GetGestureManager();
    const auto embedded = ResourceArchive::Instance().Find("presets/EmbeddedDefault.bytes");
    std::shared_ptr<const Bank> pLoaded;
    // Without embedded bytes only the identity is set here, and the bank itself comes from
    // LoadEmptyBankUnlessLoaded. With damaged bytes neither branch sets an identity, so both its
    // members stay invalid and DisplayName is empty.
    if (embedded.empty())
        m_loadedPresetInfo = BuiltIn(BuiltInBank::Default);
    else if (std::optional<BuiltInState> builtIn = ReadBuiltInState(model, embedded))
    {
        // The pointer must be copied before ApplyState takes builtIn->pBank. Only a bank with all
        // its slots serves as the snapshot; otherwise SnapshotBank is called without one.
        if (builtIn->pBank->size() == kSlotCount)
            pLoaded = builtIn->pBank;
        gestures.ApplyState(std::move(builtIn->state), std::move(builtIn->pBank));
        m_loadedPresetInfo = BuiltIn(BuiltInBank::Default);
    }

    gestures.LoadEmptyBankUnlessLoaded();
    if (pLoaded)
        gestures.SnapshotBank(std::move(pLoaded));
    else
        gestures.SnapshotBank();
}

PresetManager::~PresetManager() = default;

// SaveCurrentPreset passes the path held in m_loadedPresetInfo, which AdoptCleanPreset overwrites,
// so a reference could change in the middle of the call.
bool PresetManager::WritePreset(String path) // NOLINT(performance-unnecessary-value-param): it may be our own
{
    const GestureManager& gestures = *m_pModel->GetGestureManager();
    const std::string text = WritePresetDocument({gestures.GetBank(), gestures.GetGlobalFilterPosition()},
                                                 gestures.GetDefaultGesture(), m_pModel->GetTopElement()->GetEngine());
    // Cleared before each attempt, so that GetWriteFailure does not report the reason of an
    // earlier one.
    m_strWriteFailure = {};
    try
    {
        // Only the preset folder itself is made. A file meant for a missing subfolder fails
        // instead.
        if (const String root = PresetRootFolder(); Util::Path::IsSame(Util::Path::GetFolder(path), root))
            Util::Dir(root).Create(true);
        Util::File::ReplaceAtomically(path, text);
    }
    catch (const FileIO& error)
    {
        // The system's reason tells of the file, while the fault may lie with the folder that should hold it.
        const String folderProblem = IsInPresetFolder(path) ? PresetFolderProblem() : String();
        m_strWriteFailure = folderProblem.IsEmpty() ? error.GetSystemReason() : folderProblem;
        return false;
    }

    // Reached only after the file is written, so a failed save leaves the identity and the dirty
    // mark as they were.
    AdoptCleanPreset({.m_path = path});
    sigRefreshPresetFileList();
    return true;
}

bool PresetManager::ReadPreset(String path) // NOLINT(performance-unnecessary-value-param): a view may drop its copy
{
    GestureManager& gestures = *m_pModel->GetGestureManager();
    Preset preset;
    // An unreadable file and a malformed document both give false, and as the result goes into a
    // local preset, the current bank is still untouched then.
    const bool read = ::Exception::FalseOn<FileIO>([&] {
        const std::vector<unsigned char> bytes = Util::File::ReadAll(path, kMaxPresetBytes);
        return ReadPresetDocument(TextOf(bytes), gestures.GetDefaultGesture(), preset);
    });
    if (!read)
        return false;

    // A preset without a filter position leaves the current one in force.
    if (preset.globalFilterPosition.IsValid())
        gestures.SetGlobalFilterPosition(preset.globalFilterPosition.Value());
    gestures.SetBank(std::move(preset.bank));
    // Comes after SetBank, so that the dirty mark is cleared with the new bank already in place.
    AdoptCleanPreset({.m_path = path});
    return true;
}

bool PresetManager::SaveCurrentPreset()
{
    // With no path this succeeds without writing, and the dirty mark keeps its value.
    return !m_loadedPresetInfo.m_path.IsValid() || WritePreset(m_loadedPresetInfo.m_path.Value());
}

void PresetManager::LoadBuiltInBank(uint32_t number)
{
    if (number == BuiltInBank::Default)
        m_pModel->GetGestureManager()->LoadDefaultBank();
    else if (number == BuiltInBank::Empty)
        m_pModel->GetGestureManager()->LoadEmptyBank();
    else
        return;
    // An unknown number has returned by now, leaving bank and identity alone.
    AdoptCleanPreset(BuiltIn(number));
}

bool PresetManager::ImportLegacyBank(const String& path)
{
    // Made on first use: few ever import an old bank, and it holds a whole bank of records.
    if (!m_pLegacyBank)
        m_pLegacyBank =
            std::make_unique<DSP::Fractavo::LegacyPatchBank>(m_pModel->GetGestureManager()->GetDefaultGesture());
    if (!m_pLegacyBank->Load(path))
        return false;
    m_pLegacyBank->SelectBank(0);

    GestureManager& gestures = *m_pModel->GetGestureManager();
    // The records are renamed and repaired in a copy, so one that cannot be repaired abandons the
    // import without touching the current bank.
    Bank bank = m_pLegacyBank->GetRecords();
    for (uint32_t slot = 0; slot < bank.size(); ++slot)
    {
        bank[slot].SetName(GestureManager::StandardName(bank[slot].type, slot));
        if (!CheckAndRepair(bank[slot], gestures.GetDefaultGesture()))
            return false;
    }
    gestures.SetBank(std::move(bank));
    SetUntitledPreset();
    return true;
}

// SetLoadedPresetInfo does nothing for an unchanged identity, so publishing is a step of its own
// that runs even when the same preset is saved again.
void PresetManager::AdoptCleanPreset(const LoadedPresetInfo& info)
{
    SetLoadedPresetInfo(info);
    SetDirty(false);
    PublishLoadedPreset();
}

void PresetManager::SetLoadedPresetInfo(const LoadedPresetInfo& info)
{
    if (AreSame(info, m_loadedPresetInfo))
        return;
    // Stored before the signal, so that a listener asking GetLoadedPresetInfo gets the new
    // identity.
    m_loadedPresetInfo = info;
    sigLoadedPresetChanged(m_loadedPresetInfo);
}

// A move changes nothing in the bank, so the dirty mark is left alone.
void PresetManager::SetLoadedPresetPath(const String& path)
{
    m_loadedPresetInfo = {.m_path = path};
    sigLoadedPresetChanged(m_loadedPresetInfo);
    PublishLoadedPreset();
}

void PresetManager::SetUntitledPreset()
{
    m_loadedPresetInfo = BuiltIn(BuiltInBank::Default);
    sigLoadedPresetChanged(m_loadedPresetInfo);
    SetDirty(true);
    PublishLoadedPreset();
}

void PresetManager::PublishLoadedPreset()
{
    DSP::PresetState::PresetState& kept = m_pModel->GetSurroundings().presetState;
    kept.m_builtInBank = m_loadedPresetInfo.m_builtInBank;
    // Cleared first, so that a built-in bank does not leave the path of the preceding preset
    // behind. Readers take two valid members, or none, as no identity.
    kept.m_presetPath.Invalidate();
    if (m_loadedPresetInfo.m_path.IsValid())
        kept.m_presetPath = Util::Path::ToNativeFile(m_loadedPresetInfo.m_path.Value());
}

bool PresetManager::RestoreLoadedPreset()
{
    const DSP::PresetState::PresetState& kept = m_pModel->GetSurroundings().presetState;
    // Both or neither being valid names no preset, so the current identity stays and this is no
    // refusal.
    if (kept.m_presetPath.IsValid() == kept.m_builtInBank.IsValid())
        return true;

    const String path = Util::Path::AbsolutePath(kept.m_presetPath.Value());
    if (kept.m_presetPath.IsValid() && !IsInPresetFolder(path))
    {
        // A project can come from anyone, so it must not name a file elsewhere for the next save to write beside.
        SetUntitledPreset();
        return false;
    }
    // For a file that has gone missing, m_builtInBank is invalid, so ValueOr yields the default
    // bank. Nothing is published here, so the host's state still names the missing file.
    if (kept.m_presetPath.IsValid() && Util::File(path).Exists())
        m_loadedPresetInfo = {.m_path = path};
    else
        m_loadedPresetInfo = BuiltIn(kept.m_builtInBank.ValueOr(BuiltInBank::Default));
    sigLoadedPresetChanged(m_loadedPresetInfo);
    return true;
}

void PresetManager::FollowLoadedProject()
{
    const DSP::PresetState::PresetState& kept = m_pModel->GetSurroundings().presetState;
    if (kept.m_presetPath.IsValid() == kept.m_builtInBank.IsValid())
        SetLoadedPresetInfo(BuiltIn(BuiltInBank::Default));
    else if (!RestoreLoadedPreset())
        return; // The bank stays changed whatever it holds, so that Save asks for a name.
    // The identity must be settled first, since HoldsLoadedPreset compares the bank with whatever
    // m_loadedPresetInfo names.
    SetDirty(!HoldsLoadedPreset());
}

// Reads the file again, since the project may have been saved with changes, and the file since been changed.
bool PresetManager::HoldsLoadedPreset() const
{
    const GestureManager& gestures = *m_pModel->GetGestureManager();
    const auto& [path, builtInBank] = m_loadedPresetInfo;
    if (builtInBank.IsValid())
    {
        if (builtInBank.Value() == BuiltInBank::Default)
            return gestures.HoldsDefaultBank();
        return builtInBank.Value() == BuiltInBank::Empty && gestures.GetBank() == gestures.MakeEmptyBank();
    }
    if (!path.IsValid())
        return false;

    // A file keeps each value to six decimals, so the bank is compared as a file would hold it.
    const GestureRecord& defaults = gestures.GetDefaultGesture();
    // The current bank makes the round trip through text. A value of 0.12345678 in memory would
    // otherwise differ from its six stored decimals, and an unchanged bank would count as changed.
    Preset current;
    if (!ReadPresetDocument(WritePresetDocument({gestures.GetBank(), gestures.GetGlobalFilterPosition()}, defaults,
                                                m_pModel->GetTopElement()->GetEngine()),
                            defaults, current))
        return false;

    Preset preset;
    // Only the banks are compared, so another global filter position does not count as a change. A
    // file that cannot be read or parsed gives false, which marks the bank changed.
    return ::Exception::FalseOn<FileIO>([&] {
        const std::vector<unsigned char> bytes = Util::File::ReadAll(path.Value(), kMaxPresetBytes);
        return ReadPresetDocument(TextOf(bytes), defaults, preset) && preset.bank == current.bank;
    });
}

void PresetManager::SetDirty(bool bDirty)
{
    // The exchange stores the new value before the signal goes out, and setting the same value
    // again sends none.
    if (std::exchange(m_bDirty, bDirty) != bDirty)
        sigDirtyChanged(bDirty);
}

String PresetManager::DisplayName() const
{
    const auto& [path, builtInBank] = m_loadedPresetInfo;
    const String mark = m_bDirty ? "*" : "";
    // The range is checked before the name table is indexed. A changed empty bank reads
    // "*<Empty>", while an unknown number gives an empty text.
    if (builtInBank.IsValid())
        return builtInBank.Value() < BuiltInBank::Count ? mark + kBuiltInBankNames[builtInBank.Value()] : "";
    return path.IsValid() ? mark + Util::Path::GetBaseName(path.Value()) : "";
}

String PresetManager::PresetRootFolder() const
{
    return Util::Path::ToNative(Util::Dir(m_pModel->GetSurroundings().resolvePresetFolder()));
}

String PresetManager::PresetFolderProblem() const
{
    const String folder = PresetRootFolder();
    switch (const int error = Util::Dir(folder).GetListingError())
    {
    // A missing folder is no problem, because WritePreset makes it when a preset is saved directly
    // in it.
    case 0:
    case ENOENT:
        return {};
    case ENOTDIR:
        return String("The preset folder %1 is not a folder.").Arg(Util::Path::ToNativeFile(folder));
    case ENOLINK:
        return String("The preset folder %1 is a link that leads nowhere.").Arg(Util::Path::ToNativeFile(folder));
    default:
        return String("The preset folder %1 cannot be opened: %2")
            .Arg(Util::Path::ToNativeFile(folder))
            .Arg(FileIO::DescribeSystemError(static_cast<unsigned>(error)));
    }
}

bool PresetManager::IsInPresetFolder(const String& path) const
{
    const String file = Util::Path::ToNativeFile(path);
    // The closing slash of the root keeps a sibling out: "/a/Presets2/x.xml" does not start with
    // "/a/Presets/". The length test refuses the folder itself.
    return file.StartsWith(PresetRootFolder()) && file.GetLength() > PresetRootFolder().GetLength();
}

String PresetManager::MakeUniqueFileName(const String& path)
{
    const String baseName = Util::Path::GetBaseName(path);
    // Strips a trailing number and blanks, so copies of copies do not pile up numbers: "Pad 12"
    // gives the stem "Pad" and first tries "Pad 2.xml". For a name of digits alone the search
    // returns npos, npos + 1 wraps to 0, and the stem is empty.
    const size_t lastKept = baseName.View().find_last_not_of("0123456789 \t\n\v\f\r");
    const String stem(baseName.View().substr(0, lastKept + 1));
    const String folder = Util::Path::GetFolder(path);

    for (unsigned number = kFirstCopyNumber; number <= kLastCopyNumber; ++number)
    {
        String candidate = Util::Path::AbsolutePath(folder, stem + String(" %1.xml").Arg(number));
        if (!Util::File(candidate).Exists())
            return candidate;
    }
    return Util::Path::AbsolutePath(folder, stem + " Copy" + ".xml");
}

bool PresetManager::DumpEmbeddedDefault(const String& path)
{
    // The state is prepared before its size is asked for, as the buffer must fit what GetState
    // then writes.
    m_pModel->PrepareState();
    std::vector<unsigned char> bytes(m_pModel->StateSize());
    return m_pModel->GetState(m_pModel->StateSize(), bytes.data()) && ::Exception::FalseOn<FileIO>([&] {
               Util::File::ReplaceAtomically(path, bytes);
               return true;
           });
}

bool PresetManager::LoadEmbeddedDefaultFile(const String& path)
{
    return ::Exception::FalseOn<FileIO>([&] {
        const std::vector<unsigned char> bytes = Util::File::ReadAll(path);
        // SetState takes the same form that DumpEmbeddedDefault obtains from GetState, so a dumped
        // file can be loaded back.
        return m_pModel->SetState(static_cast<uint32_t>(bytes.size()), bytes.data());
    });
}

} // namespace Model
