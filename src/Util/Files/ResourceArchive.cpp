/*
 * Reads one archive into memory and answers lookups by name with views into that buffer. Load
 * fills m_buffer, lets ParseIndex check it and build the map, and sets m_pData last, as both the
 * mark of success and the base for offsets. The views stay valid because a loaded archive never
 * touches its buffer again.
 */
#include "Util/Files/ResourceArchive.h"

#include "Util/Files/File.h"
#include "Util/Files/Path.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace
{

/// Empty when the file is missing, too large or unreadable.
std::vector<unsigned char> ReadArchiveFile(const String& path)
{
    try
    {
        // The size is checked before the read, so an oversized file is never brought into memory.
        if (Util::File(path).GetSize().Value() <= ResourceArchive::kMaxFileSize)
            return Util::File::ReadAll(path);
    }
    catch (const Util::Exception::FileIO&)
    {}
    catch (const std::bad_alloc&)
    {}
    return {};
}

} // namespace

ResourceArchive& ResourceArchive::Instance()
{
    static ResourceArchive archive;
    return archive;
}

bool ResourceArchive::Load(const Util::Dir& bundleFolder)
{
    if (m_pData)
        return true;

    m_buffer = ReadArchiveFile(Util::Path::AbsolutePath(bundleFolder, kPathInBundle));
    // An empty buffer fails here as well. m_pData then stays null, so a later call may try again.
    if (!ParseIndex())
        return false;
    m_pData = m_buffer.data();
    return true;
}

std::span<const unsigned char> ResourceArchive::Find(const String& name) const
{
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        return {};
    return {m_pData + found->second.m_nOffset, found->second.m_nSize};
}

void ResourceArchive::Find(const String& name, const unsigned char*& pData, unsigned& size) const
{
    const std::span<const unsigned char> bytes = Find(name);
    pData = bytes.data();
    size = static_cast<unsigned>(bytes.size());
}

void ResourceArchive::GetNames(std::vector<String>& names) const
{
    names.clear();
    for (const auto& [name, entry] : m_entries)
        names.push_back(name);
}

// Keeps nothing of an index that does not end properly or that points outside the file.
bool ResourceArchive::ParseIndex()
{
    std::map<String, Entry> entries;
    for (std::span<const unsigned char> rest = m_buffer; !rest.empty();)
    {
        if (rest.front() == 0)
        {
            // Entries reach the member only at the end mark, so a damaged index leaves m_entries
            // as it was.
            m_entries = std::move(entries);
            return true;
        }

        Entry entry;
        // Counts the zero byte: "ab" takes 3 bytes, and 11 with its entry. Without a zero byte
        // this exceeds what is left, and the next test rejects it.
        const auto nameSize = static_cast<std::size_t>(std::find(rest.begin(), rest.end(), 0) - rest.begin()) + 1;
        if (nameSize + sizeof entry > rest.size())
            return false;
        // Names vary in length, so the numbers may be unaligned and are copied out.
        std::memcpy(&entry, rest.data() + nameSize, sizeof entry);
        // Widened first, since a 32-bit sum could wrap and pass the test.
        if (std::size_t{entry.m_nOffset} + entry.m_nSize > m_buffer.size())
            return false;

        // If a name is repeated, its last entry wins.
        entries[reinterpret_cast<const char*>(rest.data())] = entry;
        rest = rest.subspan(nameSize + sizeof entry);
    }
    return false;
}
