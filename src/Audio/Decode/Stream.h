#pragma once

#include "Audio/Decode/BadFormat.h"
#include "Audio/Decode/ChunkInfo.h"
#include "Audio/Decode/FormatInfo.h"
#include "Audio/Decode/Marker.h"
#include "Util/Object/noncopyable.h"

#include <cstdint>
#include <vector>

namespace Audio::Decode
{

/// A sample file being decoded, on one thread at a time and never on the audio thread. Get one from
/// `CreateDecoder` and call `ReadHeader` first. Every failure throws `Exception::BadFormat`.
///
/// A read delivers the frames asked for, or as many as remain, and leaves the rest of the caller's
/// memory alone. Floats run from -1 to 1.
class Stream : noncopyable
{
public:
    virtual ~Stream() = default;

    virtual FormatType GetFormatType() const = 0;

    /// Opens the file at frame 0, unless it is open already.
    virtual FormatInfo ReadHeader() = 0;
    FormatInfo Open() { return ReadHeader(); }
    virtual void Close() = 0;

    virtual FormatInfo GetFormat() const = 0;
    virtual unsigned GetTotalFrames() const = 0;

    /// Whether the file ends before the samples that its header promises.
    virtual bool IsTruncated() const = 0;

    /// The next frame to be read.
    virtual unsigned GetPosition() const = 0;
    virtual unsigned GetRemainingFrames() const = 0;
    virtual void Seek(unsigned frame) = 0;

    virtual void ReadFloatInterleaved(unsigned frames, float* pOut, unsigned* pFramesRead) = 0;
    virtual void ReadFloatDeinterleaved(unsigned frames, float* const* ppChannels, unsigned* pFramesRead) = 0;

    /// WAV only; the other decoders deliver 0 frames.
    virtual void ReadDoubleInterleaved(unsigned frames, double* pOut, unsigned* pFramesRead) = 0;

    /// WAV and AIFF only; the system decoder delivers 0 frames. Raw samples are little-endian.
    virtual void ReadInt16Interleaved(unsigned frames, std::int16_t* pOut, unsigned* pFramesRead) = 0;
    virtual void ReadInt16Deinterleaved(unsigned frames, std::int16_t* const* ppChannels, unsigned* pFramesRead) = 0;
    virtual void ReadRawInterleaved(unsigned frames, void* pOut, unsigned* pFramesRead) = 0;

    /// The chunks other than the format and the samples, in file order. Ids and signatures are
    /// `FourCC` codes. An index out of range leaves the outputs alone; an absent id empties the data.
    virtual unsigned GetChunkCount() const = 0;
    virtual void GetChunkInfo(unsigned index, unsigned* pID, bool* pAfterData) const = 0;
    virtual void ReadChunkByIndex(unsigned index, std::vector<unsigned char>& data) = 0;
    virtual bool HasChunk(unsigned id) const = 0;
    virtual void ReadChunk(unsigned id, std::vector<unsigned char>& data) = 0;
    virtual bool HasApplicationChunk(unsigned signature) const = 0;
    virtual void ReadApplicationChunk(unsigned signature, std::vector<unsigned char>& data) = 0;

    /// In the order of their ids.
    virtual void GetMarkers(std::vector<Marker>& markers) = 0;
};

} // namespace Audio::Decode
