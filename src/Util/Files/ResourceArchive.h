#pragma once

#include "Util/Files/Dir.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <map>
#include <span>
#include <vector>

/// The images, layouts and banks that ship in the bundle: one file, read whole and once. A loaded
/// archive never changes, so any thread may look things up; loading must not overlap anything else.
///
/// The file begins with an index of {name, zero byte, offset, size}, the numbers 32-bit little-endian
/// and the offset from the start of the file. An empty name ends the index.
class ResourceArchive : noncopyable
{
public:
    static constexpr const char* kPathInBundle = "Contents/Resources/resources.resembed";
    static constexpr unsigned kMaxFileSize = 100'000'000;

    /// The archive of the process.
    static ResourceArchive& Instance();

    /// The first load that succeeds wins, and later ones answer true at once. A missing, oversized or
    /// damaged archive gives false and leaves nothing loaded.
    bool Load(const Util::Dir& bundleFolder);

    /// An entry's bytes, without a terminator, for as long as the archive lives. Names are compared
    /// exactly; one that is absent gives null and 0.
    std::span<const unsigned char> Find(const String& name) const;
    void Find(const String& name, const unsigned char*& pData, unsigned& size) const;

    /// Every name, in byte order.
    void GetNames(std::vector<String>& names) const;

private:
    /// As it lies in the file.
    struct Entry
    {
        unsigned m_nOffset;
        unsigned m_nSize;
    };

    bool ParseIndex();

    const unsigned char* m_pData = nullptr; ///< Set once a load has succeeded.
    std::vector<unsigned char> m_buffer;
    std::map<String, Entry> m_entries;
};
