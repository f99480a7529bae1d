#include "DSP/Fractavo/Effects/Noise/NoiseSound.h"

#include "Audio/Decode/DecoderFactory.h"
#include "Audio/Decode/SampleConversion.h"

#include <map>
#include <mutex>

namespace DSP::Fractavo
{

namespace
{

using Audio::Decode::Stream;

template <typename Sample>
using DeinterleavingRead = void (Stream::*)(unsigned, Sample* const*, unsigned*);

template <typename Sample>
std::shared_ptr<const NoiseSound> ReadAll(Stream& stream, DeinterleavingRead<Sample> read)
{
    const unsigned frames = stream.GetTotalFrames();
    auto storage = std::make_unique_for_overwrite<Sample[]>(std::size_t{frames} * NoiseSound::kChannels);
    Sample* const pLeft = storage.get();
    Sample* const pRight = pLeft + frames;

    unsigned framesRead = 0;
    (stream.*read)(frames, std::array{pLeft, pRight}.data(), &framesRead);
    if (framesRead == 0 || framesRead > frames)
        return nullptr;

    auto sound = std::make_shared<NoiseSound>();
    sound->channels = NoiseSound::Channels<Sample>{std::span<const Sample>(pLeft, framesRead),
                                                   std::span<const Sample>(pRight, framesRead)};
    sound->storage = std::move(storage);
    return sound;
}

std::shared_ptr<const NoiseSound> Decode(const String& path)
try
{
    const auto stream = Audio::Decode::CreateDecoder(path);
    if (!stream || stream->ReadHeader().m_nChannels != NoiseSound::kChannels || stream->GetTotalFrames() == 0)
        return nullptr;

    if (Audio::Decode::GetSampleType(stream->GetFormat()) == Audio::Decode::SampleType::Int16)
        return ReadAll<std::int16_t>(*stream, &Stream::ReadInt16Deinterleaved);
    return ReadAll<float>(*stream, &Stream::ReadFloatDeinterleaved);
}
catch (const Audio::Decode::Exception::BadFormat&)
{
    return nullptr;
}

} // namespace

// Sounds stay for as long as the module does, since a change of format may destroy the only instance's elements
// before it builds the new ones.
std::shared_ptr<const NoiseSound> NoiseSound::Get(const String& path)
{
    static std::mutex mutex;
    static std::map<String, std::shared_ptr<const NoiseSound>> sounds;

    const std::scoped_lock lock(mutex);
    auto& sound = sounds[path];
    if (!sound)
        sound = Decode(path);
    return sound;
}

} // namespace DSP::Fractavo
