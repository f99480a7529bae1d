#pragma once

namespace Audio::Decode
{

/// Which decoder handles a file.
enum class FormatType : unsigned
{
    Unknown = 0,
    WAV = 2,
    AIFF = 3,
    CoreAudio = 7, ///< The system decoder.
};

/// The format of an opened file; all zero before its header is read.
struct FormatInfo
{
    unsigned m_nChannels = 0;
    unsigned m_nBytesPerSample = 0; ///< Of one channel, as stored.
    unsigned m_nSampleRate = 0;     ///< In Hz.
    bool m_bFloat = false;
    unsigned m_nChannelMask = 0; ///< The speakers of an extensible WAV file.

    bool operator==(const FormatInfo&) const = default;
};

} // namespace Audio::Decode
