#pragma once

#include "Util/Text/String.h"

#include <vector>

namespace Util
{

/// A folder, as a value: either empty, or an absolute path that ends with a separator. It converts
/// to that path wherever a `String` is expected.
///
/// A name pattern is a prefix, one optional "*" and a suffix, matched without regard to ASCII case.
/// Without the "*" it is all prefix, and an empty pattern matches every name.
class Dir
{
public:
    Dir() = default;

    /// Resolves "~" and a relative path now. A blank path gives the empty value.
    explicit Dir(const String& path);

    const String& GetPath() const { return m_strPath; }
    operator const String&() const { return m_strPath; }

    bool IsEmpty() const { return m_strPath.IsEmpty(); }

    /// True for the empty value as well.
    bool IsRoot() const;

    /// The folder's own name; null for a root.
    String GetName() const;

    /// The empty value for a root.
    Dir GetParent() const;

    /// Whether the path leads to a folder, through symbolic links too.
    bool Exists() const;

    /// Why the folder's entries cannot be read, as the system's error number: ENOENT when nothing is there, ENOLINK
    /// for a symbolic link to nothing, ENOTDIR for something that is not a folder, ELOOP for links that lead round in
    /// a circle. 0 when they can.
    int GetListingError() const;

    /// Creates the folder unless it exists; with `bRecursive`, its missing parents too.
    /// Throws `Exception::FileIO`.
    void Create(bool bRecursive) const;

    /// Removes the folder, which must be empty, if it exists. Throws `Exception::FileIO`.
    void Remove() const;

    /// The bytes that the user may still write to the folder's volume.
    bool GetFreeSpace(unsigned long long& bytes) const;

    /// The names of the matching regular files (with `bIncludeAll`, of every kind of entry), sorted
    /// together with those that `bAppend` kept. A folder that cannot be read has no entries.
    void GetFiles(std::vector<String>& names, const String& pattern = {}, bool bAppend = false,
                  bool bIncludeAll = false) const;

    /// As `GetFiles`, for every entry that is not a regular file.
    void GetFolders(std::vector<String>& names, const String& pattern = {}, bool bAppend = false) const;

    /// `GetFiles` for a path that is handed to the system as it stands.
    static void ListFiles(const String& folderPath, std::vector<String>& names, const String& pattern = {},
                          bool bAppend = false, bool bIncludeAll = false);

    /// `GetFolders` for a path that is handed to the system as it stands.
    static void ListFolders(const String& folderPath, std::vector<String>& names, const String& pattern = {},
                            bool bAppend = false);

    /// The full path of the first file of exactly this name, or null. A folder's own files come before
    /// its sub-folders. `misses` counts the other files of the same extension that were looked at; the
    /// search gives up once it exceeds `kMaxSearchMisses`.
    static String FindFile(const String& fileName, const String& folderPath, bool bRecursive, unsigned& misses);

    static constexpr unsigned kMaxSearchMisses = 5000;

private:
    String m_strPath;
};

} // namespace Util
