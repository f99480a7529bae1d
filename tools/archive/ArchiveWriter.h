#pragma once

#include <map>
#include <string>
#include <string_view>

/// Makes the file that `ResourceArchive` reads. Entries are written in the byte order of their names,
/// so the same contents always give the same file.
class ArchiveWriter
{
public:
    /// Throws `std::invalid_argument` for a name that is empty, holds a zero byte or is already taken.
    void Add(const std::string& name, std::string_view bytes);

    /// Adds every file below the folder, named by the prefix, a slash if the prefix needs one, and the
    /// file's path within the folder. Throws a `std::exception` when something cannot be read.
    void AddFolder(const std::string& prefix, const std::string& folder);

    /// The whole archive. Throws `std::length_error` when it would be too large to load.
    std::string Pack() const;

private:
    std::map<std::string, std::string> m_entries;
};
