/*
 * Examines, lists, creates, removes and searches folders through POSIX calls. A Dir keeps the path
 * that Path::ToFolderPath gave it, and its members convert that with Path::ToNative before they
 * call the system, while the static functions pass their path on as given. All listings, those of
 * the file search included, go through List, which filters with NamePattern and IsWanted. A failed
 * listing just yields no names, whereas Create and Remove throw FileIO.
 */
#include "Util/Files/Dir.h"

#include "Util/Files/FileIO.h"
#include "Util/Files/Path.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Util
{
namespace
{

using Exception::FileIO;

// mkdir() takes the bits of the process's umask off this.
constexpr mode_t kFolderPermissions = 0755;

bool IsFolder(const String& nativePath)
{
    struct stat status;
    // stat() follows symbolic links. Any failure, even a parent folder that may not be searched,
    // counts as "no folder".
    return stat(nativePath.GetCString(), &status) == 0 && S_ISDIR(status.st_mode);
}

/// Returns 0 or the system's error number.
int MakeFolder(const String& nativePath)
{
    return mkdir(nativePath.GetCString(), kFolderPermissions) == 0 ? 0 : errno;
}

// Makes each part of the path that ends before a slash, from the top down, so the last folder is
// made only if a slash follows it: "/a/b/" makes "/a", then "/a/b". The search starts at 1 to pass
// over the root's own slash.
int MakeFolderAndParents(const String& nativePath)
{
    const std::string_view text = nativePath.GetCString();
    for (auto slash = text.find('/', 1); slash != std::string_view::npos; slash = text.find('/', slash + 1))
    {
        // Looking only afterwards lets several instances create the same folders at the same moment.
        const String prefix = nativePath.Left(static_cast<unsigned>(slash));
        // Whatever error mkdir() gave, a folder that stands there will do; this is also how
        // existing parents are passed over.
        if (const int error = MakeFolder(prefix); error != 0 && !IsFolder(prefix))
            return error;
    }
    return 0;
}

// Splits the pattern once, so that each name costs two comparisons at most. "*.wav" becomes an
// empty prefix and the suffix ".wav".
class NamePattern
{
public:
    explicit NamePattern(const String& pattern) : m_prefix(pattern)
    {
        if (const checked_uint star = pattern.Find('*'); star.IsValid())
        {
            m_prefix = pattern.Left(star.Value());
            m_suffix = pattern.Mid(star.Value() + 1);
        }
    }

    bool Matches(const String& name) const
    {
        return name.StartsWith(m_prefix, String::Case::Insensitive) &&
               name.EndsWith(m_suffix, String::Case::Insensitive);
    }

private:
    String m_prefix;
    String m_suffix;
};

enum class Entries
{
    RegularFiles,
    AllButRegularFiles,
    All,
};

bool IsWanted(DIR* pFolder, const char* name, Entries wanted)
{
    struct stat status;
    // Flags of 0 follow symbolic links, so a link to a regular file counts as a regular file. A
    // link to nothing fails here and is left out even for Entries::All.
    if (fstatat(dirfd(pFolder), name, &status, 0) != 0)
        return false;
    // For AllButRegularFiles the right side is false, which selects folders but also pipes,
    // sockets and devices.
    return wanted == Entries::All || S_ISREG(status.st_mode) == (wanted == Entries::RegularFiles);
}

void List(const String& folderPath, std::vector<String>& names, const NamePattern& pattern, bool bAppend,
          Entries wanted)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> pFolder(opendir(folderPath.GetCString()), closedir);
    // Comes before the test for a folder, so that a failed listing leaves no old names behind.
    if (!bAppend)
        names.clear();
    if (!pFolder)
        return;

    while (const dirent* pEntry = readdir(pFolder.get()))
    {
        const String name = pEntry->d_name;
        // The name is tested first because IsWanted costs a system call per entry.
        if (name != "." && name != ".." && pattern.Matches(name) && IsWanted(pFolder.get(), pEntry->d_name, wanted))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
}

/// The native form of the empty value would be the root, which is not what it means.
String GetListingPath(const Dir& folder)
{
    return folder.IsEmpty() ? String() : Path::ToNative(folder);
}

// Looks for one file name in a folder or a whole tree. It refers to the caller's name and miss
// counter, so it must not outlive them. The counter is not reset here: one that is carried from
// search to search makes them share a single allowance.
class FileSearch
{
public:
    FileSearch(const String& fileName, unsigned& misses) : m_fileName(fileName), m_misses(misses) {}

    String In(const String& folderPath)
    {
        std::vector<String> names;
        // The pattern ignores case, so "A.WAV" is listed in a search for "a.wav"; the exact
        // comparison below then counts it as a miss.
        Dir::ListFiles(folderPath, names, "*." + Path::GetExtension(Path::AbsolutePath(m_fileName)));
        for (const String& name : names)
        {
            if (name == m_fileName)
                return Path::AbsolutePath(folderPath + "/" + name);
            // The search goes on at 5000 misses and gives up at the 5001st.
            if (++m_misses > Dir::kMaxSearchMisses)
                break;
        }
        return {};
    }

    // Goes depth first, and one m_visited serves the whole recursion. ListFolders also returns
    // pipes and the like, which simply list as empty.
    String InAndBelow(const String& folderPath)
    {
        if (!IsFirstVisit(folderPath))
            return {};

        String found = In(folderPath);
        std::vector<String> names;
        if (found.IsEmpty())
            Dir::ListFolders(folderPath, names);
        for (const String& name : names)
        {
            // Tested at every level, so a find or a used-up allowance ends all the enclosing loops
            // as the recursion unwinds.
            if (!found.IsEmpty() || m_misses > Dir::kMaxSearchMisses)
                break;
            found = InAndBelow(folderPath + "/" + name);
        }
        return found;
    }

private:
    // Symbolic links can lead in circles, and folders alone never use up the misses.
    bool IsFirstVisit(const String& folderPath)
    {
        struct stat status;
        // Device and inode identify a folder whichever path leads to it, and emplace() reports
        // false for a pair already in the set. A folder that cannot be examined is skipped like a
        // visited one.
        return stat(folderPath.GetCString(), &status) == 0 && m_visited.emplace(status.st_dev, status.st_ino).second;
    }

    const String& m_fileName;
    unsigned& m_misses;
    std::set<std::pair<dev_t, ino_t>> m_visited;
};

} // namespace

Dir::Dir(const String& path) : m_strPath(Path::ToFolderPath(path)) {}

bool Dir::IsRoot() const
{
    const String normalized = Path::Normalize(m_strPath);
    return normalized == "/" || normalized == "./";
}

String Dir::GetName() const
{
    return IsRoot() ? String() : Path::GetFileName(m_strPath);
}

Dir Dir::GetParent() const
{
    return IsRoot() ? Dir() : Dir(Path::GetFolder(m_strPath));
}

bool Dir::Exists() const
{
    return !IsEmpty() && IsFolder(Path::ToNative(m_strPath));
}

int Dir::GetListingError() const
{
    if (IsEmpty())
        return ENOENT;
    std::string path = Path::ToNative(m_strPath).GetCString();
    // With a trailing slash, lstat() below would follow a link instead of examining the link
    // itself. A lone "/" is kept.
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();

    struct stat status;
    if (stat(path.c_str(), &status) != 0)
    {
        // A link whose target is gone: mkdir() cannot make the folder there either.
        const int error = errno;
        return error == ENOENT && lstat(path.c_str(), &status) == 0 ? ENOLINK : error;
    }
    if (!S_ISDIR(status.st_mode))
        return ENOTDIR;
    // stat() needs no read permission on the folder itself, so only opening it shows whether it
    // can be listed.
    const std::unique_ptr<DIR, int (*)(DIR*)> pFolder(opendir(path.c_str()), closedir);
    return pFolder ? 0 : errno;
}

void Dir::Create(bool bRecursive) const
{
    if (Exists())
        return;

    const String nativePath = Path::ToNative(m_strPath);
    // Both helpers return the error number, so the message supplies mkdir()'s own result, -1, by
    // hand.
    if (const int error = bRecursive ? MakeFolderAndParents(nativePath) : MakeFolder(nativePath))
        ::Exception::Throw(FileIO(String("mkdir() failed with %1/%2").Arg(-1).Arg(error), *this, FileIO::WriteError,
                                  static_cast<unsigned>(error)));
}

void Dir::Remove() const
{
    if (Exists() && rmdir(Path::ToNative(m_strPath).GetCString()) != 0)
        ::Exception::Throw(FileIO("rmdir() failed", *this, FileIO::RemoveError, 0));
}

bool Dir::GetFreeSpace(unsigned long long& bytes) const
{
    struct statvfs volume;
    if (statvfs(Path::ToNative(m_strPath).GetCString(), &volume) != 0)
        return false;
    // f_bavail leaves out the blocks reserved for the superuser and counts in units of f_frsize:
    // 1000 blocks of 4096 bytes make 4,096,000. On failure `bytes` stays unchanged.
    bytes = volume.f_frsize * volume.f_bavail;
    return true;
}

void Dir::GetFiles(std::vector<String>& names, const String& pattern, bool bAppend, bool bIncludeAll) const
{
    ListFiles(GetListingPath(*this), names, pattern, bAppend, bIncludeAll);
}

void Dir::GetFolders(std::vector<String>& names, const String& pattern, bool bAppend) const
{
    ListFolders(GetListingPath(*this), names, pattern, bAppend);
}

void Dir::ListFiles(const String& folderPath, std::vector<String>& names, const String& pattern, bool bAppend,
                    bool bIncludeAll)
{
    List(folderPath, names, NamePattern(pattern), bAppend, bIncludeAll ? Entries::All : Entries::RegularFiles);
}

void Dir::ListFolders(const String& folderPath, std::vector<String>& names, const String& pattern, bool bAppend)
{
    List(folderPath, names, NamePattern(pattern), bAppend, Entries::AllButRegularFiles);
}

String Dir::FindFile(const String& fileName, const String& folderPath, bool bRecursive, unsigned& misses)
{
    FileSearch search(fileName, misses);
    return bRecursive ? search.InAndBelow(folderPath) : search.In(folderPath);
}

} // namespace Util
