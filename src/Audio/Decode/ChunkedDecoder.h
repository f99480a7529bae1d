#pragma once

#include "Audio/Decode/FieldReader.h"
#include "Audio/Decode/SampleConversion.h"
#include "Audio/Decode/Stream.h"

#include <memory>
#include <source_location>
#include <span>

namespace Audio::Decode
{

/// What WAV and AIFF have in common: a file of chunks, one of which holds plain interleaved samples.
/// A subclass parses its container; reading, seeking and handing out chunks happen here.
///
/// The decoder is "sync'd" from a successful `ReadHeader` until `Close`. Offsets are 32-bit, so a file
/// is read only up to the last chunk that ends below 4 GiB.
class ChunkedDecoder : public Stream
{
public:
    FormatInfo ReadHeader() final;
    void Close() final;

    FormatInfo GetFormat() const final { return m_format; }
    unsigned GetTotalFrames() const final { return m_nTotalFrames; }
    bool IsTruncated() const final { return m_bTruncated; }
    unsigned GetPosition() const final { return m_nPosition; }
    unsigned GetRemainingFrames() const final { return m_bSyncd ? m_nTotalFrames - m_nPosition : 0; }
    void Seek(unsigned frame) final;

    void ReadFloatInterleaved(unsigned frames, float* pOut, unsigned* pFramesRead) final;
    void ReadFloatDeinterleaved(unsigned frames, float* const* ppChannels, unsigned* pFramesRead) final;
    void ReadDoubleInterleaved(unsigned frames, double* pOut, unsigned* pFramesRead) override;
    void ReadInt16Interleaved(unsigned frames, std::int16_t* pOut, unsigned* pFramesRead) final;
    void ReadInt16Deinterleaved(unsigned frames, std::int16_t* const* ppChannels, unsigned* pFramesRead) final;
    void ReadRawInterleaved(unsigned frames, void* pOut, unsigned* pFramesRead) final;

    unsigned GetChunkCount() const final { return static_cast<unsigned>(m_chunks.size()); }
    void GetChunkInfo(unsigned index, unsigned* pID, bool* pAfterData) const final;
    void ReadChunkByIndex(unsigned index, std::vector<unsigned char>& data) final;
    bool HasChunk(unsigned id) const final { return FindChunk(id) != nullptr; }
    void ReadChunk(unsigned id, std::vector<unsigned char>& data) final;

    void GetMarkers(std::vector<Marker>& markers) final;

    /// The container's id, its size and its form type.
    static constexpr unsigned kFileHeaderSize = 12;

protected:
    enum class Output
    {
        Float,
        Double,
        Int16,
    };

    ChunkedDecoder(const String& path, std::endian order);

    /// Walks the freshly opened file and fills in the format, the frame count, the data offset and the chunks.
    virtual void ReadContainer() = 0;
    virtual void ReadMarkers() = 0;
    virtual bool CanConvert(SampleType stored, Output output) const = 0;

    /// The message that refuses a conversion; "%1" stands for the frame count.
    virtual const char* GetRefusal(Output output) const = 0;

    static bool HasFileHeader(std::span<const unsigned char> bytes, unsigned containerID, unsigned formType);

    /// Reads the id and the declared size; false at the end of the file.
    bool ReadChunkHeader(ChunkInfo& chunk);

    /// Moves to the chunk after `chunk`, which is empty at first, and reads its header. A chunk that
    /// overruns the file ends the walk, unless it holds the samples: those are cut to what is there.
    bool NextChunk(ChunkInfo& chunk, unsigned samplesID);

    const ChunkInfo* FindChunk(unsigned id) const;
    void ReadRawData(unsigned offset, unsigned size, std::vector<unsigned char>& data);
    unsigned GetFrameSize() const { return m_format.m_nChannels * m_format.m_nBytesPerSample; }

    [[noreturn]] void Fail(const String& message, unsigned code = Exception::BadFormat::Malformed,
                           std::source_location where = std::source_location::current()) const;

    /// Fails unless the file is long enough for its header; "%1" stands for its size.
    void RequireFileHeader(const String& message, std::source_location where = std::source_location::current()) const;

    FieldReader m_file;
    FormatInfo m_format;
    unsigned m_nTotalFrames = 0; ///< Never more than the file holds.
    bool m_bTruncated = false;
    checked_uint m_dataOffset;
    std::vector<ChunkInfo> m_chunks;
    MarkerMap m_markers;

private:
    /// Room for the stored bytes of a block of frames. It only grows, and is never cleared, since each read
    /// overwrites what it uses.
    class Scratch
    {
    public:
        unsigned char* Room(std::size_t bytes);

    private:
        std::unique_ptr<unsigned char[]> m_bytes;
        std::size_t m_nSize = 0;
    };

    template <typename Operation>
    void WithFile(Operation operation, std::source_location where = std::source_location::current());

    /// The stored type, unless the decoder cannot convert it to `output`.
    SampleType RequireConversion(Output output, unsigned frames) const;

    template <typename Sample>
    void ReadConverted(Output output, unsigned frames, Sample* pOut);

    template <typename Sample>
    void ReadDeinterleaved(Output output, unsigned frames, Sample* const* ppChannels);

    /// Fetches `frames` frames a block at a time and hands `convert` the stored bytes of each, the frames before
    /// it and its frame count. The position stays where it was unless all of them are read.
    template <typename Convert>
    void ReadInBlocks(unsigned frames, Convert convert);

    unsigned BeginRead(const char* refusal, unsigned frames, unsigned* pFramesRead) const;
    void FetchFrames(unsigned frames, void* pOut);
    void SeekFileToPosition();

    bool m_bSyncd = false;
    unsigned m_nPosition = 0;
    Scratch m_readBuffer;
};

} // namespace Audio::Decode
