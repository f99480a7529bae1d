#pragma once

#include "DSP/Fractavo/Engine/StateProvider.h"
#include "DSP/Fractavo/Gesture/ZevizevLength.h"
#include "Util/Files/ByteStream.h"
#include "Util/Object/Object.h"

#include <functional>

namespace Util
{
class Preferences;
}

namespace DSP
{
class ElementHost;
namespace Fractavo
{
class Fractavo;
}
namespace PresetState
{
class PresetState;
}
} // namespace DSP

namespace Model
{

struct BankState;
class GestureManager;
class MidiMonitor;
class PresetManager;

/// What the model needs of the instance around it. All of it outlives the model.
struct Surroundings
{
    DSP::ElementHost& host;
    Util::Preferences& preferences;
    DSP::PresetState::PresetState& presetState;
    /// The root of the user's presets as things stand now. It need not exist.
    std::function<String()> resolvePresetFolder;
};

/// The UI side's one way into the effect. It owns the top element and the three models that views talk to, keeps the
/// state that the host saves, and turns the meters' reports into signals. UI thread, like all of this namespace.
class Fractavo final : public Object, public DSP::Fractavo::StateProvider
{
    OBJECT(Model::Fractavo, Object);

public:
    /// Starts with the built-in default bank.
    Fractavo(Surroundings surroundings, uint32_t channelLayout, float sampleRate);
    ~Fractavo() override;

    /// From 0 to 1, and invalid while nothing of that kind plays.
    SIGNAL(sigGestureProgressChanged, const checked_float& fValue);
    SIGNAL(sigNoiseProgressChanged, const checked_float& fValue);
    SIGNAL(sigZevizevListProgressChanged, const checked_float& fCurrentSliceSamples);
    SIGNAL(sigError, const String& strError);

    SLOT(slotGestureProgressMeter, const checked_float& fGestureProgress);
    SLOT(slotNoiseProgressMeter, const checked_float& fNoiseProgress);
    SLOT(slotZevizevListProgressMeter, const checked_float& fCurrentSliceSamples);

    DSP::Fractavo::Fractavo* GetTopElement() const { return m_pTopElement.get(); }
    GestureManager* GetGestureManager() const { return m_pGestureManager.get(); }
    PresetManager* GetPresetManager() const { return m_pPresetManager.get(); }
    MidiMonitor* GetMidiMonitor() const { return m_pMidiMonitor.get(); }
    Util::Preferences* GetPreferences() const { return &m_surroundings.preferences; }
    const Surroundings& GetSurroundings() const { return m_surroundings; }

    /// Sends out the gesture, progress and MIDI meters, which report until the editor closes.
    void StartMeters();

    /// The 28 rhythmic lengths on offer, from a half note down.
    static std::vector<DSP::Fractavo::ZevizevLength> GetZevizevLengthChoices();

    static uint32_t NoiseSampleCount();
    static String NoiseSampleName(uint32_t index);
    /// False if a sound's file is missing or cannot be read.
    bool AreNoiseSamplesAvailable() const;

    /// Takes the snapshot of the bank that StateSize and GetState then answer from.
    void PrepareState();
    uint32_t StateSize() override { return m_state.GetSize(); }
    bool GetState(uint32_t size, uint8_t* bytes) override;

    /// False, with nothing changed, for a state that is damaged.
    bool SetState(uint32_t size, const uint8_t* bytes) override;
    bool ReadState(Util::DataStream& stream);
    /// Reads a whole state into `state` and changes nothing here. False for a state that is damaged.
    bool ParseState(Util::DataStream& stream, BankState& state) const;

private:
    Surroundings m_surroundings;
    scoped_ptr<DSP::Fractavo::Fractavo> m_pTopElement;
    scoped_ptr<GestureManager> m_pGestureManager;
    scoped_ptr<PresetManager> m_pPresetManager;
    scoped_ptr<MidiMonitor> m_pMidiMonitor;
    checked_float m_lastGestureProgress = 0.0f;
    checked_float m_lastNoiseProgress = 0.0f;
    Util::ByteStream m_state;
};

} // namespace Model
