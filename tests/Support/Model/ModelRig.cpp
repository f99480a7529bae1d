/*
 * Sets up a model with its resources and surroundings in place, and passes its state in and out as
 * plain bytes.
 */
#include "Support/Model/ModelRig.h"

#include "DSP/Element/ChannelLayout.h"
#include "Support/Common/BuildPaths.h"
#include "Support/Common/Sandbox.h"
#include "Util/Files/ResourceArchive.h"

namespace Testing
{

constexpr float kSampleRate = 48000.0f;

ModelRig::ModelRig(Sounds sounds)
    : presetState(host, DSP::kStereoLayout, kSampleRate), model(Prepare(sounds), DSP::kStereoLayout, kSampleRate)
{}

// Runs while the model's own initializer is evaluated, so it may use only members declared before
// the model.
Model::Surroundings ModelRig::Prepare(Sounds sounds)
{
    ResourceArchive::Instance().Load(Util::Dir(String(BundleFolder())));
    if (sounds == Sounds::Installed)
        Sandbox::InstallSupportFiles();
    return {host, preferences, presetState, [] { return PresetPath(""); }};
}

String ModelRig::PresetPath(const char* fileName)
{
    return String(Sandbox::PathOf("Presets/") + fileName);
}

std::vector<uint8_t> ModelRig::SaveState()
{
    // Comes before the size is asked for, so that the buffer fits the state that GetState then
    // writes.
    model.PrepareState();
    std::vector<uint8_t> state(model.StateSize());
    model.GetState(model.StateSize(), state.data());
    return state;
}

bool ModelRig::LoadState(std::span<const uint8_t> state)
{
    return model.SetState(static_cast<uint32_t>(state.size()), state.data());
}

} // namespace Testing
