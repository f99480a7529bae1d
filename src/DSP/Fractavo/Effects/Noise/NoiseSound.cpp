#include "DSP/Fractavo/Effects/Noise/NoiseSound.h"

#include "Audio/Decode/DecoderFactory.h"
#include "Audio/Decode/SampleConversion.h"
#include "Util/System/PrefaultedArray.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>

namespace DSP::Fractavo
{

namespace
{

using Audio::Decode::Stream;

// Checks each sample as it will play: finite and no louder than `kMaxMagnitude`.
bool IsPlayable(std::span<const float> samples)
{
    return std::ranges::all_of(samples, [](float sample) { return std::fabs(sample) <= NoiseSound::kMaxMagnitude; });
}

// A 16-bit sample plays as itself times 2^-15, so even the lowest plays at full scale, which is allowed.
bool IsPlayable(std::span<const std::int16_t>)
{
    static_assert(-static_cast<float>(std::numeric_limits<std::int16_t>::min()) * 0x1p-15f <=
                  NoiseSound::kMaxMagnitude);
    return true;
}

template <typename Sample>
using InterleavedRead = void (Stream::*)(unsigned, Sample*, unsigned*);

template <typename Sample>
std::shared_ptr<const NoiseSound> ReadAll(Stream& stream, InterleavedRead<Sample> read)
{
    const unsigned frames = stream.GetTotalFrames();
    Util::PrefaultedArray<Sample> storage(std::size_t{frames} * NoiseSound::kChannels);

    unsigned framesRead = 0;
    (stream.*read)(frames, storage.data(), &framesRead);
    if (framesRead == 0 || framesRead > frames ||
        !IsPlayable(std::span<const Sample>(storage.data(), std::size_t{framesRead} * NoiseSound::kChannels)))
        return nullptr;

    auto sound = std::make_shared<NoiseSound>();
    const Sample* const pFrames = storage.data();
    sound->channels = NoiseSound::Channels<Sample>{NoiseSound::ChannelSamples<Sample>(pFrames, framesRead),
                                                   NoiseSound::ChannelSamples<Sample>(pFrames + 1, framesRead)};
    sound->storage = std::move(storage);
    return sound;
}

} // namespace

std::shared_ptr<const NoiseSound> NoiseSound::Read(const String& path)
try
{
    const auto stream = Audio::Decode::CreateDecoder(path);
    if (!stream || stream->ReadHeader().m_nChannels != NoiseSound::kChannels || stream->GetTotalFrames() == 0 ||
        stream->GetTotalFrames() > kMaxFrames)
        return nullptr;

    if (Audio::Decode::GetSampleType(stream->GetFormat()) == Audio::Decode::SampleType::Int16)
        return ReadAll<std::int16_t>(*stream, &Stream::ReadInt16Interleaved);
    return ReadAll<float>(*stream, &Stream::ReadFloatInterleaved);
}
catch (const Audio::Decode::Exception::BadFormat&)
{
    return nullptr;
}

// Sounds stay for as long as the module does, since a change of format may destroy the only instance's elements
// before it builds the new ones.
std::shared_ptr<const NoiseSound> NoiseSound::Get(const String& path)
{
    static std::mutex mutex;
    static std::map<String, std::shared_ptr<const NoiseSound>> sounds;

    const std::scoped_lock lock(mutex);
    auto& sound = sounds[path];
    if (!sound)
        sound = Read(path);
    return sound;
}

} // namespace DSP::Fractavo
