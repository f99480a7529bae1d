/*
 * Builds the engine's top element and the models around it, passes meter reports on to views, and
 * saves and restores the state for the host. Saving takes two steps: PrepareState fills m_state,
 * and StateSize and GetState then answer from that snapshot. Loading parses into a separate
 * BankState first and hands it to the gesture manager only once all of it has been read.
 */
#include "Model/Fractavo.h"

#include "DSP/Fractavo/Effects/Noise/XA_FV_Noise.h"
#include "DSP/Fractavo/Engine/Commands/MeterCommands.h"
#include "DSP/Fractavo/Engine/Fractavo.h"
#include "Model/GestureManager.h"
#include "Model/MidiMonitor.h"
#include "Model/PresetManager.h"
#include "Model/Storage/BinaryForm.h"
#include "Model/Storage/FormatVersion.h"

#include <algorithm>
#include <utility>

namespace Model
{
namespace
{

// The first word of a saved state. ParseState refuses a stream that starts with anything else.
constexpr uint32_t kStateMagic = 0xD00DCFDD;

} // namespace

Fractavo::Fractavo(Surroundings surroundings, uint32_t channelLayout, float sampleRate)
    : Object("Fractavo"), m_surroundings(std::move(surroundings))
{
    // The top element comes first because the gesture manager posts commands to it from its own
    // constructor. Members are destroyed in reverse, so the models also go before the element they
    // refer to.
    m_pTopElement = std::make_unique<DSP::Fractavo::Fractavo>(this, m_surroundings.host, channelLayout, sampleRate);
    m_pGestureManager = std::make_unique<GestureManager>(*this, *m_pTopElement);
    m_pPresetManager = std::make_unique<PresetManager>(*this);
    m_pMidiMonitor = std::make_unique<MidiMonitor>(*this);
    m_pTopElement->GetEngine().SetPreviewGesture(m_pGestureManager->GetDefaultGesture());
}

Fractavo::~Fractavo() = default;

void Fractavo::StartMeters()
{
    m_pGestureManager->PollGestureMeter();

    auto pMeter = std::make_unique<DSP::Fractavo::ProgressMeterCommand>(*m_pTopElement);
    // Connected before posting, because the post gives the command away.
    Connect(pMeter.get(), "2sigGestureProgressChanged(const checked_float&)", this,
            "1slotGestureProgressMeter(const checked_float&)");
    Connect(pMeter.get(), "2sigNoiseProgressChanged(const checked_float&)", this,
            "1slotNoiseProgressMeter(const checked_float&)");
    Connect(pMeter.get(), "2sigZevizevListProgressChanged(const checked_float&)", this,
            "1slotZevizevListProgressMeter(const checked_float&)");
    m_pTopElement->PostCommand(std::move(pMeter));

    m_pMidiMonitor->PollMidiMeter();
}

void Fractavo::slotGestureProgressMeter(const checked_float& fGestureProgress)
{
    // The new value is stored in either case, but only a change is signalled. The first report is
    // compared with 0.
    if (std::exchange(m_lastGestureProgress, fGestureProgress) != fGestureProgress)
        sigGestureProgressChanged(fGestureProgress);
}

void Fractavo::slotNoiseProgressMeter(const checked_float& fNoiseProgress)
{
    if (std::exchange(m_lastNoiseProgress, fNoiseProgress) != fNoiseProgress)
        sigNoiseProgressChanged(fNoiseProgress);
}

void Fractavo::slotZevizevListProgressMeter(const checked_float& fCurrentSliceSamples)
{
    // Has no last value to compare with, so repeated reports are passed on too.
    sigZevizevListProgressChanged(fCurrentSliceSamples);
}

std::vector<ZevizevLength> Fractavo::GetZevizevLengthChoices()
{
    using DSP::Fractavo::NoteValue;

    // The half note comes in its plain form only. The nine shorter values come in three forms
    // each, which makes 1 + 9 * 3 = 28.
    std::vector<ZevizevLength> choices = {ZevizevLength(NoteValue{NoteValue::Half, NoteValue::Plain})};
    for (uint32_t index = NoteValue::Quarter; index <= NoteValue::Note1024; ++index)
    {
        for (const uint32_t modifier : {NoteValue::Dotted, NoteValue::Plain, NoteValue::Triplet})
            choices.emplace_back(NoteValue{index, modifier});
    }
    return choices;
}

uint32_t Fractavo::NoiseSampleCount()
{
    return DSP::Fractavo::NoiseTable::Count;
}

String Fractavo::NoiseSampleName(uint32_t index)
{
    return DSP::Fractavo::NoiseTableName(index);
}

bool Fractavo::AreNoiseSamplesAvailable() const
{
    const auto* pNoise = m_pTopElement->GetEngine().GetElementType1(DSP::Fractavo::GeneratorElement::Noise);
    // The cast is unchecked and relies on the engine keeping an XA_FV_Noise in this place.
    return static_cast<const DSP::Fractavo::XA_FV_Noise*>(pNoise)->AreAllSoundsLoaded();
}

void Fractavo::PrepareState()
{
    // Starts afresh, so that a second snapshot does not follow the first in the stream.
    m_state.Clear();
    m_state.SetByteOrder(Util::DataStream::LittleEndian);
    // ParseState reads these fields in the same order and skips the second and third by their
    // size, so both functions must change together.
    m_state.Insert(kStateMagic).Insert(kPluginVersion).Insert(kPluginBuild).Insert(kFormatVersion);
    m_pGestureManager->WriteState(m_state);
}

bool Fractavo::GetState(uint32_t size, uint8_t* bytes)
{
    // The copy writes the whole snapshot, so the host's buffer must match it exactly.
    if (size != StateSize())
        return false;
    std::ranges::copy(m_state.GetBytes(), bytes);
    return true;
}

bool Fractavo::SetState(uint32_t size, const uint8_t* bytes)
{
    Util::ByteStream stream(size, bytes);
    return ReadState(stream);
}

bool Fractavo::ReadState(Util::DataStream& stream)
{
    BankState state;
    if (!ParseState(stream, state))
        return false;
    m_pGestureManager->ApplyState(std::move(state));
    return true;
}

bool Fractavo::ParseState(Util::DataStream& stream, BankState& state) const
{
    try
    {
        stream.SetByteOrder(Util::DataStream::LittleEndian);
        if (stream.GetUInt() != kStateMagic)
            return false;
        // The plugin's version and build do not affect loading; the format version that follows
        // decides.
        stream.Skip(sizeof kPluginVersion + sizeof kPluginBuild);
        return stream.GetUInt() >= kOldestFormatVersion &&
               ReadBinary(stream, state, m_pGestureManager->GetDefaultGesture());
    }
    catch (const Util::Exception::DataStreamIO&)
    {
        // A failed read, such as one past the end of a truncated state, becomes an ordinary
        // refusal for the caller.
        return false;
    }
}

} // namespace Model
