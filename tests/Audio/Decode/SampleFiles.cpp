/*
 * Builds sample files for the decoder tests and reads audio and markers back in forms that are
 * easy to compare. Tests assemble raw bytes with Little and Big and store them through MakeFile,
 * or have libsndfile encode noise. ReadWithSndfile then gives reference samples to hold against
 * what ReadFloats takes from a decoder.
 */
#include "SampleFiles.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <stdexcept>

#include <sndfile.h>

namespace Testing
{

std::string Little(unsigned long long value, unsigned width)
{
    std::string bytes;
    // The lowest byte goes first, so 0x0102 in two bytes is 02 01. A negative argument arrives as
    // two's complement, so -1 in three bytes is FF FF FF. Zeros follow once the value is used up,
    // which lets widths above 8 work too.
    for (; bytes.size() < width; value >>= 8)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

std::string Big(unsigned long long value, unsigned width)
{
    const std::string bytes = Little(value, width);
    return {bytes.rbegin(), bytes.rend()};
}

String MakeFile(const std::string& bytes, const char* name)
{
    WriteFile(Sandbox::PathOf(name), bytes);
    return String(Sandbox::PathOf(name));
}

String MakeNoiseFile(int format, int channels, unsigned frames, const char* name)
{
    std::vector<double> samples(frames * channels);
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(1);
    std::generate(samples.begin(), samples.end(), [&] { return std::uniform_real_distribution(-1.0, 1.0)(random); });

    SF_INFO info{.samplerate = 48000, .channels = channels, .format = format};
    SNDFILE* pFile = sf_open(Sandbox::PathOf(name).c_str(), SFM_WRITE, &info);
    if (!pFile)
        throw std::runtime_error(sf_strerror(nullptr));
    sf_writef_double(pFile, samples.data(), frames);
    sf_close(pFile);
    return String(Sandbox::PathOf(name));
}

std::vector<float> ReadWithSndfile(const String& path)
{
    SF_INFO info{};
    SNDFILE* pFile = sf_open(path.GetCString(), SFM_READ, &info);
    if (!pFile)
        throw std::runtime_error(sf_strerror(nullptr));
    std::vector<float> samples(info.frames * info.channels);
    sf_readf_float(pFile, samples.data(), info.frames);
    sf_close(pFile);
    return samples;
}

std::vector<float> ReadFloats(Audio::Decode::Stream& decoder)
{
    const unsigned channels = decoder.ReadHeader().m_nChannels;
    std::vector<float> samples(std::size_t{decoder.GetRemainingFrames()} * channels);
    unsigned frames = 0;
    // This asks for more frames than the buffer holds, so the decoder must stop at the remaining
    // ones.
    decoder.ReadFloatInterleaved(~0u, samples.data(), &frames);
    samples.resize(std::size_t{frames} * channels);
    return samples;
}

std::string DescribeMarkers(Audio::Decode::Stream& decoder)
{
    // The one stale entry would show up in the text if GetMarkers appended to the list instead of
    // replacing it.
    std::vector<Audio::Decode::Marker> markers(1);
    decoder.GetMarkers(markers);

    std::ostringstream text;
    for (const Audio::Decode::Marker& marker : markers)
    {
        text << marker.m_nStart;
        if (marker.m_end.IsValid())
            text << '-' << marker.m_end.Value();
        text << ' ' << marker.m_label.View() << '/' << marker.m_note.View() << ';';
    }
    return text.str();
}

} // namespace Testing
