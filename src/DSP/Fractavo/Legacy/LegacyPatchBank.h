#pragma once

#include "DSP/Fractavo/Gesture/GestureRecord.h"
#include "DSP/Fractavo/Legacy/PropertyTree.h"

namespace DSP::Fractavo
{

/// Reads an old bank file, of eight patches with a hundred keys each, and turns one patch into gestures: key n
/// becomes slot n. UI thread only.
///
/// The records hold the file's numbers as they are, and must be checked like any gesture from outside.
class LegacyPatchBank
{
public:
    static constexpr std::uint32_t kPatchCount = 8;
    static constexpr std::uint32_t kKeyCount = 100;

    /// The template supplies all that old banks have no setting for.
    explicit LegacyPatchBank(GestureRecord templateRecord);

    /// Forgets the file before. When it fails, every patch is there all the same, and empty.
    [[nodiscard]] bool Load(const String& path);

    /// Converts that patch. Does nothing for one that does not exist, as none does before the first load.
    void SelectBank(std::uint32_t patch);

    /// Whether the records come from a patch of the file that was loaded last.
    bool IsConverted() const { return m_bConverted; }

    /// One for each slot. Those beyond the keys are the template.
    std::vector<GestureRecord> GetRecords() const { return m_records; }

private:
    void Prepare();
    void ConvertBank(PropertyTree& patch);

    static void ConvertKey(PropertyTree& key, GestureRecord& record);
    static void ConvertStutterKey(PropertyTree& key, GestureRecord& record);
    static void ConvertNoiseKey(PropertyTree& key, GestureRecord& record);

    GestureRecord m_template;
    std::unique_ptr<PropertyTree> m_pFileTree = std::make_unique<PropertyTree>();
    std::array<PropertyTree*, kPatchCount> m_patches{};
    std::vector<GestureRecord> m_records;
    bool m_bConverted = false;
};

} // namespace DSP::Fractavo
