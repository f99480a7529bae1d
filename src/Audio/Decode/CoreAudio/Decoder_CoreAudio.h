#pragma once

#include "Audio/Decode/Stream.h"

#include <memory>
#include <source_location>

namespace Audio::Decode::CoreAudio
{

/// The system decoder: hands every other format to libsndfile and delivers it as floats. A file that
/// does not open is no error here; it has the all-zero format and no frames. A read that meets damage
/// simply comes up short.
class Decoder final : public Stream
{
public:
    explicit Decoder(const String& path);
    ~Decoder() override;

    static bool CanOpen(const String& path);

    FormatType GetFormatType() const override { return FormatType::CoreAudio; }
    FormatInfo ReadHeader() override;
    void Close() override;

    FormatInfo GetFormat() const override { return m_format; }

    /// What the file declares, which for a compressed one cannot be held against its size; 0 if unknown.
    unsigned GetTotalFrames() const override;
    bool IsTruncated() const override { return false; }
    unsigned GetPosition() const override;
    unsigned GetRemainingFrames() const override;
    void Seek(unsigned frame) override;

    void ReadFloatInterleaved(unsigned frames, float* pOut, unsigned* pFramesRead) override;
    void ReadFloatDeinterleaved(unsigned frames, float* const* ppChannels, unsigned* pFramesRead) override;
    void ReadDoubleInterleaved(unsigned, double*, unsigned* pFramesRead) override { *pFramesRead = 0; }
    void ReadInt16Interleaved(unsigned, std::int16_t*, unsigned* pFramesRead) override { *pFramesRead = 0; }
    void ReadInt16Deinterleaved(unsigned, std::int16_t* const*, unsigned* pFramesRead) override { *pFramesRead = 0; }
    void ReadRawInterleaved(unsigned, void*, unsigned* pFramesRead) override { *pFramesRead = 0; }

    unsigned GetChunkCount() const override { return 0; }
    void GetChunkInfo(unsigned, unsigned*, bool*) const override {}
    void ReadChunkByIndex(unsigned, std::vector<unsigned char>& data) override { data.clear(); }
    bool HasChunk(unsigned) const override { return false; }
    void ReadChunk(unsigned, std::vector<unsigned char>& data) override { data.clear(); }
    bool HasApplicationChunk(unsigned) const override { return false; }
    void ReadApplicationChunk(unsigned, std::vector<unsigned char>& data) override { data.clear(); }
    void GetMarkers(std::vector<Marker>& markers) override { markers.clear(); }

private:
    class OpenFile;

    [[noreturn]] void Fail(const String& message, std::source_location where = std::source_location::current()) const;

    String m_strPath;
    std::unique_ptr<OpenFile> m_file; ///< Null while closed.
    FormatInfo m_format;
};

} // namespace Audio::Decode::CoreAudio
