/*
 * Builds the decoders' exception and adds the file's path to the base class's description on a
 * line of its own.
 */
#include "Audio/Decode/BadFormat.h"

namespace Audio::Decode::Exception
{

BadFormat::BadFormat(const String& message, const String& path, unsigned code)
    : Base(message), m_path(path), m_code(code)
{}

String BadFormat::GetDescription() const
{
    return Base::GetDescription() + String("\nBadFormat: '%1'\n").Arg(m_path);
}

} // namespace Audio::Decode::Exception
