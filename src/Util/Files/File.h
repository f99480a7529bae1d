#pragma once

#include "Util/Files/FileIO.h"
#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace Util
{

/// A path and at most one open stream on it, for one thread at a time. Transfers are all or nothing:
/// a short one, like every other failure, throws `Exception::FileIO`. Queries never throw.
class File
{
public:
    enum OpenFlags : unsigned
    {
        OpenRead = 0x02,
        OpenWrite = 0x04,     ///< Without `OpenRead`, starts from an empty file.
        OpenReadWrite = 0x08, ///< Without `OpenRead`, starts from an empty file.
        OpenAppend = 0x10,
        OpenTruncate = 0x20, ///< Starts from an empty file even with `OpenRead`.
        OpenText = 0x40,     ///< Text and binary streams are the same on this platform.
    };

    /// Seconds since 1970, UTC.
    struct Times
    {
        std::int32_t m_nAccessed = 0;
        std::int32_t m_nModified = 0;
    };

    File() = default;
    explicit File(const String& path);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    const String& GetPath() const { return m_strPath; }

    /// Closes an open stream first, without reporting a failure.
    void SetPath(const String& path);

    /// Takes a set of `OpenFlags`. A stream that is still open is closed first.
    void Open(unsigned flags);

    /// The only way to learn that buffered bytes could not be written. Closed even when it throws.
    void Close();

    bool IsOpen() const { return m_pFile != nullptr; }

    void Read(void* pDestination, unsigned count);
    void Write(const void* pSource, unsigned count);
    void Flush();

    /// Counts from the start; the position may lie beyond the end.
    void Seek(unsigned long long position);
    checked_value<unsigned long long> Tell() const;
    checked_value<unsigned long long> GetRemaining() const;

    /// True only once a read has tried to pass the end.
    bool IsEOF() const;

    /// True for a folder as well.
    bool Exists() const;

    /// Does not count bytes that are still buffered.
    checked_value<unsigned long long> GetSize() const;

    void GetTime(Times& times) const;

    /// The four-character type code. Linux file systems keep none, so it is 0.
    unsigned GetFileType() const;

    /// Closes the file and deletes it; a failure to delete is thrown only with `bThrow`.
    void Remove(bool bThrow);

    /// Replaces a file that already has the target's name.
    static void Rename(const String& sourcePath, const String& targetPath);

    /// Moves a file or folder to the desktop's trash. If that fails, it silently stays where it is.
    static void MoveToTrash(const String& path);

    /// The whole contents of a regular file of at most `maxBytes`. Anything else, such as a folder or a pipe, is
    /// refused without waiting for a writer.
    static std::vector<unsigned char> ReadAll(const String& path,
                                              std::size_t maxBytes = std::numeric_limits<unsigned>::max());

    /// Creates or replaces a file so that it holds either its old contents or all of the new ones,
    /// whatever fails on the way, the power included. The folder must exist. An existing file keeps its
    /// permissions and the symbolic links that lead to it; a write-protected one is refused.
    static void ReplaceAtomically(const String& path, std::span<const unsigned char> contents);
    static void ReplaceAtomically(const String& path, std::string_view contents);

private:
    void CloseQuietly() noexcept;

    String m_strPath;
    std::FILE* m_pFile = nullptr;
};

} // namespace Util
