#pragma once

#include "DSP/Fractavo/Engine/Fractavo.h"
#include "DSP/PresetState/PresetState.h"
#include "Model/Fractavo.h"
#include "Model/GestureManager.h"
#include "Model/MidiMonitor.h"
#include "Model/PresetManager.h"
#include "Support/Element/FakeElementHost.h"
#include "Util/System/Preferences.h"

namespace Testing
{

/// A model with all that surrounds it, holding the default bank. Commands take effect at once until a test sets
/// `host.audioRunning`. To play it, make an `EngineRig(top)`. Make it inside the test, which gives it its home folder.
class ModelRig
{
public:
    enum class Sounds
    {
        Missing,
        Installed
    };

    explicit ModelRig(Sounds sounds = Sounds::Missing);

    /// Below the preset folder, which does not exist at first.
    static String PresetPath(const char* fileName);

    std::vector<uint8_t> SaveState();
    bool LoadState(std::span<const uint8_t> state);

    FakeElementHost host;
    Util::Preferences preferences{"com.qvortex.audioplugins.Fractavo"};
    DSP::PresetState::PresetState presetState;
    Model::Fractavo model;
    Model::GestureManager& gestures = *model.GetGestureManager();
    Model::PresetManager& presets = *model.GetPresetManager();
    Model::MidiMonitor& midi = *model.GetMidiMonitor();
    DSP::Fractavo::Fractavo& top = *model.GetTopElement();

private:
    Model::Surroundings Prepare(Sounds sounds);
};

} // namespace Testing
