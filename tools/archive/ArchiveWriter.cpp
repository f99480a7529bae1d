/*
 * Gathers named byte strings and packs them as an index followed by the data. Each index record
 * holds a name ended by a zero byte, the data's offset from the start of the file and its size; an
 * empty name ends the index.
 */
#include "ArchiveWriter.h"

#include "Util/Files/ByteStream.h"
#include "Util/Files/ResourceArchive.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace
{

namespace fs = std::filesystem;

constexpr char kEndOfName = '\0';

std::string ReadFile(const fs::path& path)
{
    std::string bytes(fs::file_size(path), '\0');
    // A file that has shrunk since its size was taken fails the read and throws, so no entry is
    // padded with zeros.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

} // namespace

void ArchiveWriter::Add(const std::string& name, std::string_view bytes)
{
    if (name.empty() || name.find(kEndOfName) != std::string::npos)
        throw std::invalid_argument("an entry needs a name without zero bytes");
    if (!m_entries.emplace(name, bytes).second)
        throw std::invalid_argument("two entries are named " + name);
}

void ArchiveWriter::AddFolder(const std::string& prefix, const std::string& folder)
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        if (!entry.is_directory())
            Add(prefix / entry.path().lexically_relative(folder), ReadFile(entry.path()));
    }
}

std::string ArchiveWriter::Pack() const
{
    // Offsets count from the start of the file, so the index size must be known before the first
    // record is written. One entry "a" of three bytes needs 1 + (1 + 1 + 8) = 11, and its data
    // starts at 11.
    std::size_t indexSize = sizeof kEndOfName;
    std::size_t dataSize = 0;
    for (const auto& [name, bytes] : m_entries)
    {
        indexSize += name.size() + sizeof kEndOfName + 2 * sizeof(std::uint32_t);
        dataSize += bytes.size();
    }
    if (indexSize + dataSize > ResourceArchive::kMaxFileSize)
        throw std::length_error("the archive would be too large to load");

    Util::ByteStream index;
    index.SetLengthPrefixed(false);
    std::string data;
    for (const auto& [name, bytes] : m_entries)
    {
        index.Insert(name.c_str()).Insert(kEndOfName);
        index.Insert(static_cast<std::uint32_t>(indexSize + data.size()));
        index.Insert(static_cast<std::uint32_t>(bytes.size()));
        data += bytes;
    }
    index.Insert(kEndOfName);
    return std::string(index.GetBytes().begin(), index.GetBytes().end()) + data;
}
