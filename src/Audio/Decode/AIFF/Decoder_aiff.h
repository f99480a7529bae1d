#pragma once

#include "Audio/Decode/ChunkedDecoder.h"

namespace Audio::Decode::AIFF
{

/// Where an application's own bytes lie in the file, after its signature.
struct AppChunkInfo
{
    unsigned m_nSignature = 0;
    unsigned m_nOffset = 0;
    unsigned m_nSize = 0;
};

/// Reads mono and stereo AIFF files, and AIFC files whose samples are plain integers or 32-bit floats,
/// with their markers, comments and regions.
class Decoder final : public ChunkedDecoder
{
public:
    explicit Decoder(const String& path);

    /// Whether a file that begins with these bytes is plain AIFF. AIFC is left to the system decoder,
    /// which also knows its compressed forms.
    static bool CheckHeader(std::span<const unsigned char> bytes);

    FormatType GetFormatType() const override { return FormatType::AIFF; }
    void ReadDoubleInterleaved(unsigned, double*, unsigned* pFramesRead) override { *pFramesRead = 0; }
    bool HasApplicationChunk(unsigned signature) const override { return FindApplicationChunk(signature) != nullptr; }
    void ReadApplicationChunk(unsigned signature, std::vector<unsigned char>& data) override;

private:
    enum class Form
    {
        Plain,
        Compressed,
    };

    void ReadContainer() override;
    void ReadMarkers() override;
    bool CanConvert(SampleType stored, Output output) const override;
    const char* GetRefusal(Output) const override { return "GetNextBlock %1 called, unsupported conversion"; }

    Form ReadFileHeader();
    ChunkInfo WithPadByte(ChunkInfo chunk) const;
    unsigned ReadCommonChunk(Form form, unsigned size);
    bool ReadCompressionIsFloat();
    void ReadSoundDataChunk(unsigned size);
    void AddApplicationChunk(const ChunkInfo& declared);
    void SetTotalFrames(unsigned declaredFrames);
    const AppChunkInfo* FindApplicationChunk(unsigned signature) const;

    void ReadMarkerChunk();
    void ReadCommentsChunk();
    void ReadRegionChunk();

    std::vector<AppChunkInfo> m_appChunks;
};

} // namespace Audio::Decode::AIFF
