/*
 * Picks the decoder for a file from what is in it. The first 12 bytes are matched against WAV,
 * then AIFF; a file that is neither goes to libsndfile, and the extension counts only when that
 * fails too. Probing and creating share this one decision, and creating a decoder always allows
 * the extension.
 */
#include "Audio/Decode/DecoderFactory.h"

#include "Audio/Decode/AIFF/Decoder_aiff.h"
#include "Audio/Decode/CoreAudio/Decoder_CoreAudio.h"
#include "Audio/Decode/WAV/Decoder_wav.h"
#include "Util/Files/File.h"
#include "Util/Files/Path.h"

#include <array>

namespace Audio::Decode
{
namespace
{

using FileHeader = std::array<unsigned char, ChunkedDecoder::kFileHeaderSize>;

bool ReadFileHeader(const String& path, FileHeader& header)
{
    try
    {
        Util::File file(path);
        // Checked before opening, so a shorter file is turned down without a failed read.
        if (file.GetSize().Value() < header.size())
            return false;
        file.Open(Util::File::OpenRead);
        file.Read(header.data(), sizeof header);
        file.Close();
        return true;
    }
    catch (const Util::Exception::FileIO&)
    {
        // A file that cannot be read counts as one of unknown type, even if its extension is
        // known.
        return false;
    }
}

FormatType GetTypeByExtension(const String& path)
{
    const String extension = Util::Path::GetExtension(path).ToLower();
    if (extension == "wav" || extension == "bwf")
        return FormatType::WAV;
    if (extension == "aif" || extension == "aiff")
        return FormatType::AIFF;
    return FormatType::Unknown;
}

FormatType GetType(const String& path, bool bByExtension)
{
    FileHeader header;
    if (!ReadFileHeader(path, header))
        return FormatType::Unknown;
    if (WAV::Decoder::CheckHeader(header))
        return FormatType::WAV;
    if (AIFF::Decoder::CheckHeader(header))
        return FormatType::AIFF;
    // Comes after the header checks because libsndfile opens WAV and AIFF too and would take them
    // from their own decoders; it also opens the file a second time.
    if (CoreAudio::Decoder::CanOpen(path))
        return FormatType::CoreAudio;
    return bByExtension ? GetTypeByExtension(path) : FormatType::Unknown;
}

} // namespace

bool ProbeFormat(const String& path, bool& bSystemDecoder, FormatType& type, bool bByExtension)
{
    type = GetType(path, bByExtension);
    bSystemDecoder = type == FormatType::CoreAudio;
    return type != FormatType::Unknown;
}

std::shared_ptr<Stream> CreateDecoder(const String& path)
{
    switch (GetType(path, /*bByExtension=*/true))
    {
    case FormatType::WAV:
        return std::make_shared<WAV::Decoder>(path);
    case FormatType::AIFF:
        return std::make_shared<AIFF::Decoder>(path);
    case FormatType::CoreAudio:
        return std::make_shared<CoreAudio::Decoder>(path);
    case FormatType::Unknown:
        break;
    }
    return nullptr;
}

} // namespace Audio::Decode
