#pragma once

#include "Util/Files/File.h"

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <vector>

namespace Audio::Decode
{

/// Reads the fields of a file in one byte order. A length that comes from the file is held against the
/// file's size before any memory is taken for it. Failures throw `Util::Exception::FileIO`.
class FieldReader
{
public:
    FieldReader(const String& path, std::endian order);

    /// Opens the file, or opens it anew, at its start.
    void Open();
    void Close() { m_file.Close(); }

    const String& GetPath() const { return m_file.GetPath(); }
    std::endian GetByteOrder() const { return m_order; }

    unsigned long long Tell() const;
    unsigned long long GetRemaining() const;
    void Seek(unsigned long long position);
    void Skip(unsigned count) { Seek(Tell() + count); }

    void Read(void* pDestination, unsigned count) { m_file.Read(pDestination, count); }

    template <std::integral T>
    T Read()
    {
        return Read<T>(m_order);
    }

    /// A `FourCC` code, which is spelt the same way in either byte order.
    unsigned ReadID() { return Read<unsigned>(std::endian::big); }

    std::vector<unsigned char> ReadBytes(unsigned count);

    /// The bytes before the first zero among the next `count`; null when there are none.
    String ReadText(unsigned count);

private:
    template <std::integral T>
    T Read(std::endian order)
    {
        std::array<unsigned char, sizeof(T)> bytes{};
        Read(bytes.data(), sizeof(T));
        if (order != std::endian::native)
            std::reverse(bytes.begin(), bytes.end());
        return std::bit_cast<T>(bytes);
    }

    Util::File m_file;
    std::endian m_order;
    unsigned long long m_nSize = 0;
};

} // namespace Audio::Decode
