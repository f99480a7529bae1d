/*
 * Passes the host's blocks, MIDI events, transport and saved state on to the model. The
 * constructor builds the model, and the other methods fetch it from the set at each call, since
 * Reinitialise replaces it and a kept pointer would go stale. Custom data is checked in two steps,
 * first the envelope and then the chunk, before it reaches the model.
 */
#include "transform/Transform.h"

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Fractavo/Engine/Fractavo.h"
#include "Model/Fractavo.h"
#include "Model/PresetManager.h"
#include "plugin/Plugin.h"
#include "plugin/PluginDefinition.h"

#include <algorithm>
#include <cstring>

namespace DSP
{

Transform::Transform(Plugin& plugin, const checked_float& rateOverride) : m_set(plugin)
{
    Reinitialise(rateOverride.ValueOr(plugin.GetSampleRate()));
    // The block limit comes from the model, so the model must have been built by the line above.
    m_scratch.resize(m_set.GetModel()->GetTopElement()->GetMaxBlockSize());
}

shared_ptr<void> Transform::ShareEditedObjects()
{
    // The pointer keeps the whole model alive, even after Reinitialise has put another in its
    // place.
    return m_set.ShareModel();
}

void Transform::Reinitialise(float sampleRate)
{
    m_set.Initialise(kStereoLayout, sampleRate);
}

void Transform::ProcessEvents(uint32_t count, const uint32_t* events, const uint32_t* offsets)
{
    m_set.GetModel()->GetTopElement()->HandleMidi(count, events, offsets);
}

void Transform::Process(uint32_t frames, float** channels)
{
    const uint32_t channelCount = m_set.GetPlugin().GetChannelCount();
    if (channelCount != 1 && channelCount != 2)
        return;

    // The first channel is processed in place. For mono the second starts as a copy of the input,
    // so the engine gets the same signal on both sides and not the leftovers of the last block.
    float* stereo[] = {channels[0], channelCount == 2 ? channels[1] : m_scratch.data()};
    if (channelCount == 1)
        std::copy_n(channels[0], frames, m_scratch.begin());

    SyncHostTransport();
    m_set.GetModel()->GetTopElement()->Process(frames, stereo);
}

void Transform::SyncHostTransport()
{
    const Plugin& plugin = m_set.GetPlugin();
    // Beyond these, the grid's notes would be shorter than a sample or longer than a song: a host that sends such a
    // tempo has lost its way.
    constexpr double kSlowestTempo = 1.0, kFastestTempo = 1000.0;
    const auto tempo = plugin.GetTransportTempo();
    const auto position = plugin.GetTransportExactSamplePosition();
    // The range check is negated so that a NaN tempo, for which both comparisons are false, is
    // refused too. On refusal no transport is passed on for this block.
    if (!tempo.IsValid() || !(tempo.Value() >= kSlowestTempo && tempo.Value() <= kFastestTempo) || !position.IsValid())
        return;

    const bool playing = plugin.GetTransportState() == FRACTAVO_TRANSPORT_PLAYING;
    m_set.GetModel()->GetTopElement()->SetHostTransport(playing, position.Value(), tempo.Value(), BarQuarters());
}

// Without a time signature, or with one that no host would set, the bar has four beats.
double Transform::BarQuarters() const
{
    constexpr uint32_t kLargest = 64;
    checked_uint numerator, denominator;
    m_set.GetPlugin().GetTransportTimeSignature(&numerator, &denominator);
    if (!numerator.IsValid() || numerator.Value() > kLargest || denominator.Value() > kLargest)
        return DSP::Fractavo::kBeatsPerBar;
    // In quarter notes, 6/8 gives 4.0 * 6 / 8 = 3 and 7/8 gives 3.5, which integer division would
    // cut to 3.
    return 4.0 * numerator.Value() / denominator.Value();
}

void Transform::PrepareState()
{
    m_set.GetModel()->PrepareState();
}

// Otherwise an open editor would save the project's bank over the preset that was loaded before.
void Transform::AfterLoadState()
{
    m_set.GetModel()->GetPresetManager()->FollowLoadedProject();
}

bool Transform::ReceiveCustomData(uint32_t size, const void* data)
{
    FractavoCustomDataHeader header;
    if (!data || size < sizeof header)
        return false;
    // Copied out, because the incoming bytes need not be aligned for the header type.
    std::memcpy(&header, data, sizeof header);

    const PluginDefinition& definition = m_set.GetPlugin().GetDefinition();
    const auto rest = std::span(static_cast<const uint8_t*>(data), size).subspan(sizeof header);
    // The size is compared before `first` is called, which must not be asked for more than the
    // span holds. Bytes after the chunk are ignored.
    return header.uniqueId == definition.GetUniqueID() && header.chunkId < definition.GetChunkIdLimit() &&
           header.chunkSize <= rest.size() && LoadCustomChunk(header.chunkId, rest.first(header.chunkSize));
}

bool Transform::LoadCustomChunk(uint32_t chunkId, std::span<const uint8_t> chunk)
{
    // The chunk begins with its own four-byte length, which must match the rest exactly: a chunk
    // of 104 bytes has to say 100. A length of 0 with nothing after it is accepted and leaves the
    // model alone.
    uint32_t length = 0;
    if (chunkId != FRACTAVO_CHUNK_MODEL_STATE || chunk.size() < sizeof length)
        return false;
    std::memcpy(&length, chunk.data(), sizeof length);

    const auto state = chunk.subspan(sizeof length);
    return length == state.size() && (state.empty() || m_set.GetModel()->SetState(length, state.data()));
}

} // namespace DSP
