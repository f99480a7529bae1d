/*
 * Carries the failure of a file or folder operation and puts its kind, path and errno into words.
 */
#include "Util/Files/FileIO.h"

#include <array>
#include <cstring>

namespace Util::Exception
{

FileIO::FileIO(const String& message, const String& path, unsigned kind, unsigned systemError)
    : Base(message), m_strFile(path), m_nKind(kind), m_nSystemError(systemError)
{}

FileIO::FileIO(const String& message, const Dir& folder, unsigned kind, unsigned systemError)
    : Base(message), m_dir(folder), m_nKind(kind), m_nSystemError(systemError)
{}

String FileIO::GetDescription() const
{
    // An empty m_dir means a file failed, so its own path is shown.
    const String& path = m_dir.IsEmpty() ? m_strFile : m_dir.GetPath();
    return Base::GetDescription() + "\nFileIO:\n" + path + ": " + GetKindName();
}

String FileIO::GetKindName() const
{
    // Kind is the index, so the order must match the enum: 2, ReadError, gives "Read error".
    static constexpr std::array kNames{"File not found", "Open error",   "Read error",   "Write error",
                                       "Close error",    "Remove error", "Rename error", "Unexpected error"};
    return m_nKind < kNames.size() ? kNames[m_nKind] : " Unknown error";
}

String FileIO::DescribeSystemError(unsigned systemError)
{
    if (systemError == 0)
        return {};
    // GNU strerror_r may return a fixed string and leave this buffer untouched, so only the
    // returned pointer is used.
    std::array<char, 256> buffer{};
    return String(strerror_r(static_cast<int>(systemError), buffer.data(), buffer.size()));
}

} // namespace Util::Exception
