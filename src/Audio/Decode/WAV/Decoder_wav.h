#pragma once

#include "Audio/Decode/ChunkedDecoder.h"

namespace Audio::Decode::WAV
{

/// Reads RIFF/WAVE files of 8- to 32-bit integer or 32-bit float samples, plain or extensible, with
/// their cue points, labels and regions.
class Decoder final : public ChunkedDecoder
{
public:
    explicit Decoder(const String& path);

    /// Whether a file that begins with these bytes is one for this decoder.
    static bool CheckHeader(std::span<const unsigned char> bytes);

    FormatType GetFormatType() const override { return FormatType::WAV; }

    /// In RIFF, an application's signature is simply the id of its chunk.
    bool HasApplicationChunk(unsigned signature) const override { return HasChunk(signature); }
    void ReadApplicationChunk(unsigned signature, std::vector<unsigned char>& data) override;

private:
    void ReadContainer() override;
    void ReadMarkers() override;
    bool CanConvert(SampleType stored, Output output) const override;
    const char* GetRefusal(Output output) const override;

    void RequireFormatSize(unsigned size, unsigned minimum) const;
    void ReadFormatChunk(unsigned size);
    void SetPlainFormat(std::int16_t tag, unsigned bits);
    void ReadFormatExtension(unsigned size, unsigned bits);

    void ReadCuePoints(unsigned size);
    void ReadListChunk(unsigned size);
    void ReadLabel(unsigned size, String Marker::* pText);
    void ReadLabeledText(unsigned size);
};

} // namespace Audio::Decode::WAV
