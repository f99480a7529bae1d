#pragma once

#include "plugin/TransformBase.h"

namespace Model
{
class Fractavo;
}

namespace DSP
{

namespace PresetState
{
class PresetState;
}

/// Fractavo's two elements: the model's top element, then the one that saves the loaded preset's identity.
class DSPSet final : public PluginCoreDSPSet
{
public:
    explicit DSPSet(Plugin& plugin);
    ~DSPSet() override;

    /// Replaces the model. The preset-state element is kept.
    void Initialise(uint32_t channelLayout, float sampleRate) override;

    Model::Fractavo* GetModel() const { return m_pModel.get(); }
    const shared_ptr<Model::Fractavo>& ShareModel() const { return m_pModel; }
    PresetState::PresetState* GetPresetState() const { return m_pPresetState.get(); }

private:
    scoped_ptr<PresetState::PresetState> m_pPresetState;
    shared_ptr<Model::Fractavo> m_pModel;
};

} // namespace DSP
