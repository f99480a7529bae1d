/*
 * Reads a file of patches into a property tree and converts one patch at a time into gesture
 * records. Load replaces the tree and calls Prepare, which sets all records to the template and
 * looks up the patches; SelectBank then fills the records from the chosen patch.
 */
#include "DSP/Fractavo/Legacy/LegacyPatchBank.h"

#include <utility>

namespace DSP::Fractavo
{
namespace
{

constexpr std::int32_t kDefaultRainbowColor = 3;
constexpr std::int32_t kDefaultGlobalSetting = 9;

} // namespace

LegacyPatchBank::LegacyPatchBank(GestureRecord templateRecord)
    : m_template(std::move(templateRecord)), m_records(kSlotCount)
{}

bool LegacyPatchBank::Load(const String& path)
{
    auto pTree = std::make_unique<PropertyTree>();
    const bool read = pTree->ReadFile(path);
    m_pFileTree = std::move(pTree);
    // This runs even after a failed read, and only once the new tree is in place, because the
    // patch pointers must refer to that tree.
    Prepare();
    return read;
}

void LegacyPatchBank::Prepare()
{
    m_records.assign(kSlotCount, m_template);
    m_bConverted = false;

    m_pFileTree->GetOrCreateChild("Global").GetOrCreateInt("Rainbow Color", kDefaultRainbowColor);
    PropertyTree& patches = m_pFileTree->GetOrCreateChild("Patches");
    for (std::uint32_t patch = 0; patch < kPatchCount; ++patch)
    {
        m_patches[patch] = &patches.GetOrCreateChild(String("Patch %1").Arg(patch).View());
        // The key counts from 0 and the default name from A: "Patch 0" is called "Patch A".
        m_patches[patch]->GetOrCreateString("Name", String("Patch %1").Arg(static_cast<char>('A' + patch)).View());
    }
}

void LegacyPatchBank::SelectBank(std::uint32_t patch)
{
    if (patch < kPatchCount && m_patches[patch])
        ConvertBank(*m_patches[patch]);
}

void LegacyPatchBank::ConvertBank(PropertyTree& patch)
{
    patch.GetOrCreateInt("Some Global Setting", kDefaultGlobalSetting);
    for (std::uint32_t key = 0; key < kKeyCount; ++key)
    {
        // Starting from the template keeps values of the previously selected bank out of the
        // record.
        m_records[key] = m_template;
        ConvertKey(patch.GetOrCreateChild(String("Key %1").Arg(key).View()), m_records[key]);
    }
    m_bConverted = true;
}

} // namespace DSP::Fractavo
