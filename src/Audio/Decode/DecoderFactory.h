#pragma once

#include "Audio/Decode/Stream.h"

#include <memory>

namespace Audio::Decode
{

/// Finds the decoder for a file: by its first bytes, else by asking the system decoder, else, with
/// `bByExtension`, by its name. A file that is unreadable or too short for any header gives false.
bool ProbeFormat(const String& path, bool& bSystemDecoder, FormatType& type, bool bByExtension);

/// A decoder that has not read the file's header yet, or null when none takes the file.
std::shared_ptr<Stream> CreateDecoder(const String& path);

} // namespace Audio::Decode
