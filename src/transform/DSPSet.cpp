/*
 * Builds a new model at each initialisation and registers its top element in the old one's slot,
 * while the preset-state element lives on and only takes the new format.
 */
#include "transform/DSPSet.h"

#include "DSP/Fractavo/Engine/Fractavo.h"
#include "DSP/PresetState/PresetState.h"
#include "Model/Fractavo.h"
#include "plugin/Plugin.h"

namespace DSP
{

DSPSet::DSPSet(Plugin& plugin) : PluginCoreDSPSet(plugin) {}

// Defined here because deleting the preset-state element needs its complete type, which the header
// only declares.
DSPSet::~DSPSet() = default;

void DSPSet::Initialise(uint32_t channelLayout, float sampleRate)
{
    Plugin& plugin = GetPlugin();
    const Element* pOldPresetState = m_pPresetState.get();
    if (m_pPresetState)
        m_pPresetState->SetFormat(sampleRate, channelLayout);
    else
        m_pPresetState = std::make_unique<PresetState::PresetState>(plugin, channelLayout, sampleRate);

    const Model::Surroundings surroundings{.host = plugin,
                                           .preferences = plugin.GetSettings(),
                                           .presetState = *m_pPresetState,
                                           .resolvePresetFolder = [&plugin] { return ResolvePresetFolder(plugin); }};
    auto pModel = std::make_shared<Model::Fractavo>(surroundings, channelLayout, sampleRate);

    // The old model must still be held here, as the address of its top element finds the slot. On
    // the first run both old pointers are null, so the elements are appended, the model's first.
    RegisterElement(m_pModel ? m_pModel->GetTopElement() : nullptr, pModel->GetTopElement());
    RegisterElement(pOldPresetState, m_pPresetState.get());
    m_pModel = std::move(pModel);
}

} // namespace DSP
