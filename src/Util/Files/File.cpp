/*
 * Wraps one C stream for buffered access and adds operations on whole files. A non-null m_pFile is
 * the only sign that a stream is open, and it is cleared before fclose() runs, so no stream is
 * closed twice. Failures found here go through Fail, which throws FileIO with the path and, where
 * one is known, the system's error number. ReadAll uses a descriptor of its own and
 * ReplaceAtomically hands its work to Replacement, so neither needs a File object.
 */
#include "Util/Files/File.h"

#include "Util/Files/Path.h"
#include "Util/Files/Replacement.h"
#include "Util/Files/Trash.h"

#include <cerrno>
#include <limits>
#include <source_location>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Util
{
namespace
{

using Exception::FileIO;

// The default for `where` is evaluated at each call, so the exception points to the caller and not
// to this helper.
[[noreturn]] void Fail(const String& message, const String& path, FileIO::Kind kind, int systemError = 0,
                       std::source_location where = std::source_location::current())
{
    ::Exception::Throw(FileIO(message, path, kind, static_cast<unsigned>(systemError)), where);
}

/// Closes a descriptor when it leaves its scope.
struct ScopedDescriptor
{
    explicit ScopedDescriptor(int descriptor) : value(descriptor) {}
    // A copy would close the same descriptor a second time.
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;
    ~ScopedDescriptor()
    {
        // A failed open() leaves -1, and there is nothing to close.
        if (value >= 0)
            close(value);
    }

    const int value;
};

// Translates OpenFlags into an fopen() mode. OpenWrite alone gives "w", which creates or empties
// the file; with OpenRead it gives "r+", which needs an existing file and keeps its contents.
// Without a writing flag the result is "r", even if OpenTruncate is set.
const char* GetAccessMode(unsigned flags)
{
    const bool bAppend = flags & File::OpenAppend;
    if (!(flags & (File::OpenWrite | File::OpenReadWrite | File::OpenAppend)))
        return "r";
    // OpenReadWrite outranks OpenAppend here, and OpenAppend outranks OpenWrite.
    if (!(flags & File::OpenRead))
        return flags & File::OpenReadWrite ? "w+" : bAppend ? "a" : "w";
    return flags & File::OpenTruncate ? "w+" : bAppend ? "a+" : "r+";
}

} // namespace

File::File(const String& path) : m_strPath(path) {}

// The source is left closed, so its destructor cannot close the stream that moved here.
File::File(File&& other) noexcept
    : m_strPath(std::move(other.m_strPath)), m_pFile(std::exchange(other.m_pFile, nullptr))
{}

File& File::operator=(File&& other) noexcept
{
    // On self-assignment, SetPath would close the very stream that is to be kept.
    if (this != &other)
    {
        SetPath(other.m_strPath);
        m_pFile = std::exchange(other.m_pFile, nullptr);
    }
    return *this;
}

File::~File()
{
    CloseQuietly();
}

void File::SetPath(const String& path)
{
    CloseQuietly();
    m_strPath = path;
}

void File::Open(unsigned flags)
{
    // Reports a failure, unlike CloseQuietly: if the former stream loses bytes, this throws and
    // the new one is not opened.
    Close();

    // "e" keeps the file out of the programs that the host starts.
    const String mode = String(GetAccessMode(flags)) + (flags & OpenText ? "te" : "be");
    const String nativePath = Path::ToNativeFile(m_strPath);
    m_pFile = std::fopen(nativePath.GetCString(), mode.GetCString());
    // errno is saved before the message is built, since making strings may change it.
    if (const int error = errno; !m_pFile)
        Fail("Error opening file", m_strPath, FileIO::OpenError, error);
}

void File::Close()
{
    // fclose() ends the stream even when it fails, so the pointer has to be gone before anything
    // is thrown.
    if (!IsOpen() || std::fclose(std::exchange(m_pFile, nullptr)) == 0)
        return;
    const int error = errno;
    Fail("Close failed", m_strPath, FileIO::CloseError, error);
}

// For the destructor and the noexcept move assignment, which must not throw.
void File::CloseQuietly() noexcept
{
    if (IsOpen())
        std::fclose(std::exchange(m_pFile, nullptr));
}

void File::Read(void* pDestination, unsigned count)
{
    // Tested before IsOpen, so an empty transfer succeeds even on a closed file.
    if (count == 0 || !pDestination)
        return;
    if (!IsOpen())
        Fail(String("Attempt to read %1 bytes when not open").Arg(count), m_strPath, FileIO::ReadError);

    const std::size_t done = std::fread(pDestination, 1, count, m_pFile);
    if (done == count)
        return;
    // At the end of the file errno means nothing, so 0 is reported unless the stream has an error.
    const int error = std::ferror(m_pFile) ? errno : 0;
    Fail(String("Attempt to read %1 bytes, only read %2 bytes").Arg(count).Arg(done), m_strPath, FileIO::ReadError,
         error);
}

void File::Write(const void* pSource, unsigned count)
{
    if (count == 0 || !pSource)
        return;
    if (!IsOpen())
        Fail(String("Attempt to write %1 bytes when not open").Arg(count), m_strPath, FileIO::WriteError);

    // Success may only mean that the bytes reached the buffer; a full disk can show up as late as
    // Flush or Close.
    const std::size_t done = std::fwrite(pSource, 1, count, m_pFile);
    if (done == count)
        return;
    const int error = errno;
    Fail(String("Attempt to write %1 bytes, only wrote %2 bytes").Arg(count).Arg(done), m_strPath, FileIO::WriteError,
         error);
}

void File::Flush()
{
    // The C library drops what it failed to flush, so a later Close would report success.
    if (!IsOpen() || std::fflush(m_pFile) == 0)
        return;
    const int error = errno;
    Fail("Flush failed", m_strPath, FileIO::WriteError, error);
}

// Also writes out buffered bytes and clears the mark that IsEOF reads. On a stream open for both
// directions, C requires a Seek between a read and a following write, and a Seek or Flush between
// a write and a following read.
void File::Seek(unsigned long long position)
{
    if (!IsOpen())
        Fail(String("Attempt to seek to %1 when not open").Arg(position), m_strPath, FileIO::UnexpectedError);

    if (fseeko(m_pFile, static_cast<off_t>(position), SEEK_SET) == 0)
        return;
    const int error = errno;
    Fail(String("Seek to %1 failed").Arg(position), m_strPath, FileIO::UnexpectedError, error);
}

checked_value<unsigned long long> File::Tell() const
{
    // A closed file takes the same way out as a failed ftello(), as an invalid value.
    const off_t position = IsOpen() ? ftello(m_pFile) : -1;
    if (position < 0)
        return {};
    return static_cast<unsigned long long>(position);
}

checked_value<unsigned long long> File::GetRemaining() const
{
    const auto position = Tell();
    const auto size = GetSize();
    if (!position.IsValid() || !size.IsValid())
        return {};
    // The position can exceed the size: after 10 bytes are buffered for an empty file, Tell gives
    // 10 and GetSize 0. The result is then 0 instead of a wrapped-around number.
    return position.Value() < size.Value() ? size.Value() - position.Value() : 0;
}

bool File::IsEOF() const
{
    return IsOpen() && std::feof(m_pFile);
}

bool File::Exists() const
{
    // access() follows symbolic links, so a link to nothing counts as missing.
    return access(Path::ToNativeFile(m_strPath).GetCString(), F_OK) == 0;
}

checked_value<unsigned long long> File::GetSize() const
{
    struct stat status;
    // While open, this measures the stream's own file, even if the path has since been given to
    // another.
    if ((IsOpen() ? fstat(fileno(m_pFile), &status) : stat(Path::ToNativeFile(m_strPath).GetCString(), &status)) != 0)
        return {};
    return static_cast<unsigned long long>(status.st_size);
}

void File::GetTime(Times& times) const
{
    struct stat status;
    if (stat(Path::ToNativeFile(m_strPath).GetCString(), &status) != 0)
        Fail("Error getting file time", m_strPath, FileIO::UnexpectedError);
    times = {static_cast<std::int32_t>(status.st_atime), static_cast<std::int32_t>(status.st_mtime)};
}

unsigned File::GetFileType() const
{
    return 0;
}

void File::Remove(bool bThrow)
{
    // Can throw whatever `bThrow` says, and the file then stays.
    Close();

    const String nativePath = Path::ToNativeFile(m_strPath);
    // std::remove() deletes an empty folder too.
    if (std::remove(nativePath.GetCString()) == 0 || !bThrow)
        return;
    const int error = errno;
    Fail("Remove failed", m_strPath, FileIO::RemoveError, error);
}

void File::Rename(const String& sourcePath, const String& targetPath)
{
    const String source = Path::ToNativeFile(sourcePath);
    const String target = Path::ToNativeFile(targetPath);
    // rename() does not cross file systems; such a move fails and is thrown, with no attempt to
    // copy.
    if (std::rename(source.GetCString(), target.GetCString()) == 0)
        return;
    const int error = errno;
    Fail("Rename failed", sourcePath, FileIO::RenameError, error);
}

void File::MoveToTrash(const String& path)
{
    Trash::Put(path);
}

// Opening a pipe for reading would wait for a writer, so nothing is opened without O_NONBLOCK; a regular file reads
// the same with it.
std::vector<unsigned char> File::ReadAll(const String& path, std::size_t maxBytes)
{
    const ScopedDescriptor opened(open(Path::ToNativeFile(path).GetCString(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const int descriptor = opened.value;
    if (const int error = errno; descriptor < 0)
        Fail("Error opening file", path, FileIO::OpenError, error);

    struct stat status{};
    // Examines the descriptor and not the path, so the checks hold for the very file that is read,
    // even if the path is replaced meanwhile.
    if (fstat(descriptor, &status) != 0)
        Fail("Error examining file", path, FileIO::ReadError, errno);
    if (!S_ISREG(status.st_mode))
        Fail("Not a regular file", path, FileIO::OpenError);
    // Checked before the vector is allocated at that size.
    if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        Fail(String("File is larger than %1 bytes").Arg(static_cast<unsigned long long>(maxBytes)), path,
             FileIO::ReadError);

    std::vector<unsigned char> contents(static_cast<std::size_t>(status.st_size));
    for (std::size_t done = 0; done < contents.size();)
    {
        // read() may return less than asked: if 60 of 100 bytes arrive, the next round asks for 40
        // at offset 60.
        const ssize_t count = read(descriptor, contents.data() + done, contents.size() - done);
        // A signal interrupted the call before any byte arrived, so it is simply repeated.
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 means that the file shrank after its size was taken; no system error
        // belongs to that.
        if (count <= 0)
            Fail(String("Attempt to read %1 bytes, only read %2 bytes").Arg(contents.size()).Arg(done), path,
                 FileIO::ReadError, count < 0 ? errno : 0);
        done += static_cast<std::size_t>(count);
    }
    return contents;
}

void File::ReplaceAtomically(const String& path, std::span<const unsigned char> contents)
{
    ReplaceAtomically(path, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

void File::ReplaceAtomically(const String& path, std::string_view contents)
{
    // Commit comes last, so a Write that throws never reaches it.
    Replacement replacement(path);
    replacement.Write(contents);
    replacement.Commit();
}

} // namespace Util
