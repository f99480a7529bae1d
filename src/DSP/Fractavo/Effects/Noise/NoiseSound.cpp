#include "DSP/Fractavo/Effects/Noise/NoiseSound.h"

#include "Audio/Decode/DecoderFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace DSP::Fractavo
{

namespace
{

bool IsPlayable(std::span<const float> samples)
{
    return std::ranges::all_of(samples, [](float sample) { return std::fabs(sample) <= NoiseSound::kMaxMagnitude; });
}

} // namespace

std::shared_ptr<const NoiseSound> NoiseSound::Read(const String& path)
try
{
    const auto stream = Audio::Decode::CreateDecoder(path);
    if (!stream || stream->ReadHeader().m_nChannels != NoiseSound::kChannels || stream->GetTotalFrames() == 0 ||
        stream->GetTotalFrames() > kMaxFrames)
        return nullptr;

    const unsigned frames = stream->GetTotalFrames();
    auto sound = std::make_shared<NoiseSound>();
    sound->storage = std::make_unique_for_overwrite<float[]>(std::size_t{frames} * NoiseSound::kChannels);
    float* const pLeft = sound->storage.get();
    float* const pRight = pLeft + frames;

    unsigned framesRead = 0;
    stream->ReadFloatDeinterleaved(frames, std::array{pLeft, pRight}.data(), &framesRead);
    if (framesRead == 0 || framesRead > frames || !IsPlayable({pLeft, framesRead}) || !IsPlayable({pRight, framesRead}))
        return nullptr;

    sound->channels = {std::span<const float>(pLeft, framesRead), std::span<const float>(pRight, framesRead)};
    return sound;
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
