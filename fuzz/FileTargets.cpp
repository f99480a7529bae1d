/*
 * Feeds bytes to the readers of sounds, resource archives, window layouts, regions and MIDI files,
 * then plays, looks up, paints or copies what the first four accept. A target's MakeSeeds gives
 * small valid inputs, and its Run turns the reader's own refusal into false, while a sound that
 * plays samples which are not finite throws. The sound and archive readers take their input from a
 * file in the sandbox, so that has to be entered before these targets run. FileTargets pairs the
 * targets' names with their factories.
 */
#include "ArchiveWriter.h"
#include "Audio/Decode/BadFormat.h"
#include "Audio/Decode/DecoderFactory.h"
#include "DSP/Fractavo/Effects/Noise/XA_FV_NoiseBuffer.h"
#include "DSP/Toolbox/Regions/Region.h"
#include "Support/Common/Sandbox.h"
#include "Support/UI/UIRig.h"
#include "Target.h"
#include "UI/Core/LayoutFile.h"
#include "UI/Core/Window.h"
#include "Util/Files/ByteStream.h"
#include "Util/Files/Dir.h"
#include "Util/Files/ResourceArchive.h"
#include "cli/AudioFile.h"
#include "cli/MidiFile.h"
#include "demo/MidiWriter.h"

#include <sndfile.hh>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <variant>
#include <vector>

namespace Fuzz
{
namespace
{

/// For the readers that take only a path.
String WriteToFile(const std::string& relativePath, Input input)
{
    const std::string path = Testing::Sandbox::PathOf(relativePath);
    Testing::WriteFile(path, TextOf(input));
    return String(path);
}

class SoundTarget final : public Target
{
    /// As the noise layer would, looping, on both channels, until every frame has been played.
    static void Play(std::shared_ptr<const DSP::Fractavo::NoiseSound> pSound)
    {
        if (!pSound)
            return;
        constexpr std::uint32_t kFrames = 64;
        // Two octaves up: four frames of the sound for each frame played, and the interpolation between them.
        constexpr std::int32_t kPitchCents = 2400;
        constexpr std::size_t kSoundFramesPerBlock = 4 * kFrames;
        const std::size_t frames =
            std::visit([](const auto& channels) { return channels[0].size(); }, pSound->channels);
        // The division rounds down and the extra block takes the remainder: at four sound frames
        // for each frame played, 302 frames give 302 / 256 + 1 = 2 blocks, enough for 512. A sound
        // without frames still gets one block.
        const std::size_t blocks = frames / kSoundFramesPerBlock + 1;

        // The sound is moved from here and pSound may be empty afterwards, so its length has to be
        // read before this line.
        DSP::Fractavo::XA_FV_NoiseBuffer buffer(std::move(pSound), 44100);
        std::array<float, kFrames> out;
        for (std::uint32_t channel = 0; channel < DSP::Fractavo::NoiseSound::kChannels; ++channel)
        {
            for (std::size_t block = 0; block < blocks; ++block)
            {
                buffer.Render(out.data(), kFrames, channel, {.pitchCents = kPitchCents, .loop = true});
                if (!std::ranges::all_of(out, [](float sample) { return std::isfinite(sample); }))
                    throw std::logic_error("A sound plays samples that are not finite");
            }
        }
    }

    std::vector<Bytes> MakeSeeds() override
    {
        const std::string path = Testing::Sandbox::PathOf("seed");
        const float samples[] = {0.0f, 0.5f, -0.5f, 0.25f, 1.0f, -1.0f};

        std::vector<Bytes> seeds;
        for (const int container : {SF_FORMAT_WAV, SF_FORMAT_WAVEX, SF_FORMAT_AIFF})
        {
            for (const int encoding : {SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_FLOAT})
            {
                // The handle is a temporary, so the file is closed at the end of this statement
                // and is complete when it is read back on the next line. write counts samples, not
                // frames: these six on two channels make three frames.
                SndfileHandle(path, SFM_WRITE, container | encoding, 2, 44100).write(samples, std::ssize(samples));
                seeds.push_back(BytesOf(Testing::ReadFile(path)));
            }
        }
        // Past the first few hundred frames, so that only a player that reaches the end finds them.
        constexpr std::size_t kPlayableFrames = 300;
        std::vector<float> unplayable(kPlayableFrames * 2, 0.5f);
        // Two more stereo frames, at positions 300 and 301. The float encoding keeps the values as
        // they are, where an integer one could hold neither NaN nor infinity.
        unplayable.insert(unplayable.end(), {0.5f, NAN, -INFINITY, 1e30f});
        SndfileHandle(path, SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100)
            .write(unplayable.data(), std::ssize(unplayable));
        seeds.push_back(BytesOf(Testing::ReadFile(path)));
        return seeds;
    }

    bool Run(Input input) override
    {
        constexpr unsigned kFrames = 16;
        // As the command-line host looks at a file before it plays it; the sanitizers judge the reading.
        Host::FindShortfall(input, input.size());
        // A null decoder and a BadFormat exception both count as refusal. Any other exception
        // leaves Run and is a finding.
        try
        {
            const auto pStream = Audio::Decode::CreateDecoder(WriteToFile("sound", input));
            if (!pStream)
                return false;

            // The channel count comes from the input, so the buffer is sized by it: two channels
            // need 16 * 2 = 32 floats.
            std::vector<float> samples(size_t{kFrames} * pStream->ReadHeader().m_nChannels);
            unsigned framesRead = 0;
            pStream->ReadFloatInterleaved(kFrames, samples.data(), &framesRead);

            std::vector<Audio::Decode::Marker> markers;
            pStream->GetMarkers(markers);
            Bytes chunk;
            for (unsigned index = 0; index < pStream->GetChunkCount(); ++index)
                pStream->ReadChunkByIndex(index, chunk);
            // Reads the same file a second time, now as the noise sound. If that gives null, Play
            // does nothing and the input still counts as accepted, because the decoder took it.
            Play(DSP::Fractavo::NoiseSound::Read(String(Testing::Sandbox::PathOf("sound"))));
            return true;
        }
        catch (const Audio::Decode::Exception::BadFormat&)
        {
            return false;
        }
    }
};

class ArchiveTarget final : public Target
{
    std::vector<Bytes> MakeSeeds() override
    {
        ArchiveWriter writer;
        writer.Add("first", "bytes");
        writer.Add("folder/second", "more bytes");
        return {BytesOf(writer.Pack())};
    }

    bool Run(Input input) override
    {
        // Load is given the bundle's folder and not the file, so the input has to lie at the
        // archive's own path below that folder.
        WriteToFile(std::string("bundle/") + ResourceArchive::kPathInBundle, input);
        ResourceArchive archive;
        if (!archive.Load(Util::Dir(String(Testing::Sandbox::PathOf("bundle")))))
            return false;

        std::vector<String> names;
        archive.GetNames(names);
        // Copying an entry reads every byte of it, so a range that reaches outside the archive is
        // noticed here and not merely returned.
        for (const String& name : names)
            m_lastEntry = BytesOf(archive.Find(name));
        return true;
    }

    Bytes m_lastEntry;
};

class LayoutTarget final : public Target
{
    std::vector<Bytes> MakeSeeds() override
    {
        return {BytesOf(std::string_view(R"(<QvCanvasLayout-1>
            <Child X="10" Y="20" Width="80" Height="18" Metric0="3" Type="UI::Window">Outer
                <Child X="1" Y="2" Width="30" Height="4" Type="UI::Window">Inner</Child>
            </Child></QvCanvasLayout-1>)"))};
    }

    bool Run(Input input) override
    {
        // New windows for each input, so that what an earlier layout did to them does not carry
        // over. The names and the nesting are those of the seed.
        const auto pOuter = std::make_unique<UI::Window>(m_ui.frame, nullptr, "Outer");
        new UI::Window(m_ui.frame, pOuter.get(), "Inner");

        const bool bApplied = UI::LayoutFile::Apply(TextOf(input), m_ui.frame, nullptr);
        // Paints even when the layout was refused, so that whatever was changed before the refusal
        // is drawn too.
        m_ui.Paint();
        return bApplied;
    }

    Testing::UIRig m_ui{{64, 64}};
};

class RegionTarget final : public Target
{
    std::vector<Bytes> MakeSeeds() override
    {
        PolyRegion geometry;
        geometry.AddPoly({{0, 0}, {10, 0}, {5, 100}});
        Util::ByteStream stream;
        DSP::Region(geometry, 1.0f).Write(stream);
        return {BytesOf(stream.GetBytes())};
    }

    bool Run(Input input) override
    {
        Util::ByteStream stream(input);
        const auto pRegion = DSP::Region::Read(stream);
        Util::ByteStream copy;
        // Writing the clone and not the region itself takes the input's geometry through both the
        // copying and the writing. A region that could not be read stops the expression at its
        // null pointer.
        return pRegion && pRegion->Clone()->Write(copy);
    }
};

class MidiFileTarget final : public Target
{
    std::vector<Bytes> MakeSeeds() override
    {
        const Demo::Note notes[] = {{60, 0.0, 1.0}, {72, 2.0, 0.5}};
        return {BytesOf(Demo::MakeMidiFile(notes))};
    }

    bool Run(Input input) override
    {
        // Only the parser's own error type is a refusal; anything else that it throws goes on to
        // the caller.
        try
        {
            Host::MidiFile::Parse(input);
            return true;
        }
        catch (const Host::MidiFile::Error&)
        {
            return false;
        }
    }
};

} // namespace

std::vector<TargetInfo> FileTargets()
{
    // FUZZ_TARGET is compared with these names, and the replay test uses them as test names, for
    // which GoogleTest takes only letters, digits and underscores.
    return {{"sound", Make<SoundTarget>},
            {"archive", Make<ArchiveTarget>},
            {"layout", Make<LayoutTarget>},
            {"region", Make<RegionTarget>},
            {"midi_file", Make<MidiFileTarget>}};
}

} // namespace Fuzz
