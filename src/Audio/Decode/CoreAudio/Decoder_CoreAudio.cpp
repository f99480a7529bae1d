/*
 * Delivers as floats the files that libsndfile can open. ReadHeader opens the file and keeps the
 * handle, libsndfile's description of it and the read position together in one object, which lives
 * until Close. The counts, the position and the float reads look for that object first: without it
 * they give zero, and Seek throws. A read moves the position by the frames it delivered, so the
 * next one carries on from there.
 */
#include "Audio/Decode/CoreAudio/Decoder_CoreAudio.h"

#include "Audio/Decode/CoreAudio/SndFileLibrary.h"
#include "Audio/Decode/Deinterleave.h"
#include "Util/Files/Path.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Audio::Decode::CoreAudio
{
namespace
{

constexpr unsigned kBlockFrames = 4096;

// libsndfile takes a bare "-" for the host's standard input.
String GetOpeningPath(const String& path)
{
    // So "-" becomes "./-", which names the same file but is not taken for standard input; an
    // absolute path stays as it is.
    const String native = Util::Path::ToNativeFile(path);
    return Util::Path::IsRelative(native) ? "./" + native : native;
}

} // namespace

class Decoder::OpenFile
{
public:
    explicit OpenFile(const String& path) : m_pLibrary(SndFileLibrary::Get())
    {
        if (m_pLibrary)
            m_pHandle = {m_pLibrary->open(GetOpeningPath(path).GetCString(), SFM_READ, &m_info), m_pLibrary->close};
    }

    bool IsOpen() const { return m_pHandle != nullptr; }
    const SF_INFO& GetInfo() const { return m_info; }
    unsigned GetPosition() const { return m_nPosition; }

    bool Seek(unsigned frame)
    {
        if (m_pLibrary->seek(m_pHandle.get(), frame, SEEK_SET) < 0)
            return false;
        m_nPosition = frame;
        return true;
    }

    unsigned Read(unsigned frames, float* pOut)
    {
        // Asked for more than there is, libsndfile clears the rest of the caller's memory.
        const sf_count_t wanted = std::min<sf_count_t>(frames, m_info.frames - m_nPosition);
        // With 1000 frames, 900 of them read, a request for 256 asks for 100. At the end nothing
        // is left and the library is not called.
        const sf_count_t got = wanted > 0 ? m_pLibrary->readFloatFrames(m_pHandle.get(), pOut, wanted) : 0;
        const auto count = static_cast<unsigned>(std::max<sf_count_t>(got, 0));
        m_nPosition += count;
        return count;
    }

private:
    const SndFileLibrary* m_pLibrary;
    SF_INFO m_info{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> m_pHandle{nullptr, nullptr};
    unsigned m_nPosition = 0;
};

Decoder::Decoder(const String& path) : m_strPath(path) {}

Decoder::~Decoder() = default;

bool Decoder::CanOpen(const String& path)
{
    return OpenFile(path).IsOpen();
}

FormatInfo Decoder::ReadHeader()
{
    if (m_file)
        return m_format;

    // Held locally until the format has passed: if Fail throws, the handle is closed and the
    // decoder stays closed.
    auto file = std::make_unique<OpenFile>(m_strPath);
    if (!file->IsOpen())
        return m_format;

    const SF_INFO& info = file->GetInfo();
    if (info.channels < 1 || info.samplerate < 1)
        Fail("Failed to get file format property.");
    m_format = {.m_nChannels = static_cast<unsigned>(info.channels),
                .m_nBytesPerSample = sizeof(float),
                .m_nSampleRate = static_cast<unsigned>(info.samplerate),
                .m_bFloat = true};
    m_file = std::move(file);
    return m_format;
}

void Decoder::Close()
{
    m_file.reset();
}

unsigned Decoder::GetTotalFrames() const
{
    // libsndfile gives the largest count there is for a length that it does not know.
    const sf_count_t frames = m_file ? m_file->GetInfo().frames : 0;
    // Such a length does not fit in 32 bits and becomes 0, as does any count above 4294967295.
    return std::in_range<unsigned>(frames) ? static_cast<unsigned>(frames) : 0;
}

unsigned Decoder::GetPosition() const
{
    return m_file ? m_file->GetPosition() : 0;
}

unsigned Decoder::GetRemainingFrames() const
{
    // A file whose length is given as 0 may still be read from, so the position can exceed it; the
    // minimum keeps the difference from wrapping.
    return GetTotalFrames() - std::min(GetPosition(), GetTotalFrames());
}

void Decoder::Seek(unsigned frame)
{
    if (!m_file)
        Fail("seek() on bad file.");
    if (!m_file->Seek(frame))
        Fail("seek() error.");
}

void Decoder::ReadFloatInterleaved(unsigned frames, float* pOut, unsigned* pFramesRead)
{
    *pFramesRead = m_file ? m_file->Read(frames, pOut) : 0;
}

void Decoder::ReadFloatDeinterleaved(unsigned frames, float* const* ppChannels, unsigned* pFramesRead)
{
    *pFramesRead = 0;
    if (!m_file)
        return;

    std::vector<float> block(std::size_t{std::min(frames, kBlockFrames)} * m_format.m_nChannels);
    // 10000 frames arrive as 4096, 4096 and 1808; the next request is for none, returns 0 and ends
    // the loop, as does the end of the file.
    while (const unsigned count = m_file->Read(std::min(frames - *pFramesRead, kBlockFrames), block.data()))
    {
        Deinterleave(block.data(), count, std::span(ppChannels, m_format.m_nChannels), *pFramesRead);
        *pFramesRead += count;
    }
}

void Decoder::Fail(const String& message, std::source_location where) const
{
    ::Exception::Throw(Exception::BadFormat(message, Util::Path::ToNativeFile(m_strPath)), where);
}

} // namespace Audio::Decode::CoreAudio
