/*
 * Reads typed fields, blocks and text from a file whose size is taken once, on opening; Open has
 * to come first, since the bounds check in ReadBytes relies on that size.
 */
#include "Audio/Decode/FieldReader.h"

namespace Audio::Decode
{

FieldReader::FieldReader(const String& path, std::endian order) : m_file(path), m_order(order) {}

void FieldReader::Open()
{
    m_file.Open(Util::File::OpenRead);
    m_nSize = m_file.GetSize().Value();
}

unsigned long long FieldReader::Tell() const
{
    return m_file.Tell().Value();
}

unsigned long long FieldReader::GetRemaining() const
{
    // A position of 120 in a file of 100 bytes leaves 0, where a plain subtraction would wrap to a
    // huge count.
    return m_nSize - std::min(Tell(), m_nSize);
}

void FieldReader::Seek(unsigned long long position)
{
    // Taken for chunks, a stretch of zeros is millions of empty ones; it must not cost a system call each.
    if (!m_file.IsOpen() || position != Tell())
        m_file.Seek(position);
}

std::vector<unsigned char> FieldReader::ReadBytes(unsigned count)
{
    using Util::Exception::FileIO;
    if (count > GetRemaining())
    {
        const String message = String("Attempt to read %1 bytes, only read %2 bytes").Arg(count).Arg(GetRemaining());
        ::Exception::Throw(FileIO(message, GetPath(), FileIO::ReadError, 0));
    }

    std::vector<unsigned char> bytes(count);
    Read(bytes.data(), count);
    return bytes;
}

String FieldReader::ReadText(unsigned count)
{
    const std::vector<unsigned char> bytes = ReadBytes(count);
    // The test for empty comes first because front() on an empty vector is undefined.
    if (bytes.empty() || bytes.front() == 0)
        return {};
    return String(reinterpret_cast<const char*>(bytes.data()), count);
}

} // namespace Audio::Decode
