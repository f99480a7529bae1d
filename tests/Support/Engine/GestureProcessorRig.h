#pragma once

#include "DSP/Fractavo/Engine/Playback/XA_FV_GestureProcessor.h"
#include "DSP/Fractavo/Gesture/EventQueue.h"
#include "Support/Effects/EffectRig.h"
#include "Support/Engine/GestureBuilder.h"
#include "Support/Engine/RecordedOutput.h"

#include <functional>
#include <map>

namespace Testing
{

struct GestureProcessorRigSettings
{
    float sampleRate = 48000.0f;
    std::uint32_t channelLayout = DSP::kStereoLayout;
    /// As in EngineRig: the repeats' offset is taken out only where a test asks.
    bool blockDc = false;
};

/// Plays notes and an input signal through a gesture processor with nothing above it, and keeps all of its output.
///
/// A plain element gives the processor its format, and the rig stands in for the engine and the macro processor: it
/// keeps each channel's events in an `EventQueue`, applies each at the sample where it falls due, cuts the stream into
/// chunks of kMaxChunkFrames on its own grid and at every note, captures the input into the bar, and mixes the gesture
/// with the input by the crossfade's gain. A start loads its slot into the processor and the elements inside it. The
/// transport rolls from frame 0 at 120 BPM, in four beats to the bar. What the engine adds on top, such as starts that
/// come too late for their line, the delay, the noise layer and the global filter, is not here: those are the engine's
/// tests.
///
/// Times are frames since the rig was made; the input is the ramp of RecordedOutput.h unless a test says otherwise.
class GestureProcessorRig
{
public:
    explicit GestureProcessorRig(const GestureProcessorRigSettings& settings = {});
    ~GestureProcessorRig();

    /// Plain repeats of 1/16 with every effect off, from the defaults of this rig's elements.
    static GestureBuilder Stutter();

    void SetGesture(std::uint32_t slot, const DSP::Fractavo::GestureRecord& gesture) { m_slots[slot] = gesture; }

    void NoteOn(std::uint32_t time, std::uint8_t note) { m_notes.insert({time, {true, note}}); }
    void NoteOff(std::uint32_t time, std::uint8_t note) { m_notes.insert({time, {false, note}}); }

    void RunTo(std::uint32_t time);

    DSP::Fractavo::XA_FV_GestureProcessor& Processor() { return *m_pProcessor; }

    const std::vector<float>& Output(std::uint32_t channel = 0) const { return m_output[channel]; }

    /// The output in units of the ramp: the input frame that is heard at `time`.
    float Heard(std::uint32_t time, std::uint32_t channel = 0) const
    {
        return m_output[channel].at(time) * kRampLength;
    }

    std::vector<std::uint32_t> RepeatStarts(std::uint32_t from, std::uint32_t to, std::uint32_t channel = 0) const
    {
        return Testing::RepeatStarts(m_output[channel], from, to);
    }

    std::function<float(std::uint32_t time)> input = Ramp;

private:
    class QueueHost;

    struct Note
    {
        bool on;
        std::uint8_t note;
    };

    void PlayNote(const Note& note);
    void LoadSlot(std::uint32_t slot);
    void PlayPiece(std::uint32_t channel, std::uint32_t frames, std::uint32_t toChunkEnd);
    void PlaySegment(std::uint32_t channel, std::span<float> samples, std::uint32_t foreseen);

    /// The elements of the rig that a gesture's stutter lanes address, by lane; null for those it lacks.
    std::array<DSP::Element*, DSP::Fractavo::StutterElement::Count> Elements();

    double m_tempo = DSP::Fractavo::kDefaultTempo;
    float m_sampleRate;
    std::uint32_t m_barLength;
    EffectRig m_effectRig; ///< the plain element that gives the processor its format
    std::unique_ptr<QueueHost> m_pHost;
    DSP::Fractavo::XA_FV_BufferList m_buffers;
    std::unique_ptr<DSP::Fractavo::XA_FV_GestureProcessor> m_pProcessor;
    std::vector<DSP::Fractavo::EventQueue> m_queues;
    std::array<DSP::Fractavo::SegmentPlace, DSP::Fractavo::kMaxChannels> m_places{};
    std::array<double, DSP::Fractavo::kMaxChannels> m_positions{}; ///< each channel's song position, in samples

    std::map<std::uint32_t, DSP::Fractavo::GestureRecord> m_slots;
    std::map<std::uint32_t, DSP::Fractavo::XA_FV_GestureProcessor::KeySettings> m_struckKeys;
    std::multimap<std::uint32_t, Note> m_notes;
    std::uint32_t m_now = 0;
    std::vector<std::vector<float>> m_output;
};

} // namespace Testing
