#include "Util/Files/Replacement.h"

#include "Util/Files/Path.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Util
{
namespace
{

namespace fs = std::filesystem;
using Exception::FileIO;

constexpr mode_t kNewFilePermissions = 0666; // Less the user's mask.
constexpr int kMaxLinks = 40;

fs::path FollowLinks(fs::path path)
{
    for (int link = 0; link < kMaxLinks; ++link)
    {
        std::error_code notALink;
        const fs::path next = fs::read_symlink(path, notALink);
        if (notALink)
            break;
        path = path.parent_path() / next;
    }
    return path;
}

/// Why the target could not simply be opened for writing, or 0. Renaming would not ask.
int FindObstacle(const std::string& target)
{
    struct stat status;
    if (stat(target.c_str(), &status) != 0)
        return errno == ENOENT && !target.empty() ? 0 : errno;
    if (!S_ISREG(status.st_mode))
        return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return access(target.c_str(), W_OK) == 0 ? 0 : errno;
}

constexpr char kTemporaryPrefix[] = ".replacement-";
/// A writer elsewhere, in another PID namespace or on another machine that shares the folder, looks dead from
/// here; none of them takes this long to write a file.
constexpr auto kAbandonedAfter = std::chrono::minutes(10);

String TemporaryName(pid_t process, unsigned serial)
{
    return String("%1%2-%3").Arg(kTemporaryPrefix).Arg(process).Arg(serial);
}

/// The process that made a temporary file of ours, from its name.
std::optional<pid_t> WriterOf(std::string_view name)
{
    if (!name.starts_with(kTemporaryPrefix))
        return std::nullopt;
    name.remove_prefix(std::string_view(kTemporaryPrefix).size());
    pid_t process = 0;
    unsigned serial = 0;
    const auto [afterProcess, processError] = std::from_chars(name.data(), name.data() + name.size(), process);
    if (processError != std::errc() || process <= 0 || afterProcess == name.data() + name.size() ||
        *afterProcess != '-')
        return std::nullopt;
    const auto [end, serialError] = std::from_chars(afterProcess + 1, name.data() + name.size(), serial);
    if (serialError != std::errc() || end != name.data() + name.size() || end == afterProcess + 1)
        return std::nullopt;
    return process;
}

/// Removes what saves in the folder left behind when they were killed before they could clean up.
void RemoveAbandoned(const fs::path& folder)
{
    // The save itself is done, so a folder that cannot be listed to the end is no failure: stepping on is asked not
    // to throw.
    std::error_code listing;
    for (fs::directory_iterator next(folder, listing), end; !listing && next != end; next.increment(listing))
    {
        const fs::directory_entry& entry = *next;
        std::error_code error;
        const std::optional<pid_t> writer = WriterOf(entry.path().filename().native());
        if (!writer || *writer == getpid() || kill(*writer, 0) == 0 || errno != ESRCH)
            continue;
        const auto modified = entry.last_write_time(error);
        if (!error && entry.is_regular_file(error) && fs::file_time_type::clock::now() - modified > kAbandonedAfter)
            fs::remove(entry.path(), error);
    }
}

} // namespace

Replacement::Replacement(const String& path)
    : m_strPath(path), m_target(FollowLinks(Path::ToNativeFile(path).GetCString()))
{
    if (const int error = FindObstacle(m_target))
        Fail("Error opening file", FileIO::OpenError, error);
    CreateTemporary();

    // Not every file system has permissions, and the contents matter more.
    if (struct stat status; stat(m_target.c_str(), &status) == 0)
        fchmod(m_descriptor, status.st_mode & ACCESSPERMS);
}

Replacement::~Replacement()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
}

void Replacement::Write(std::string_view bytes)
{
    for (std::size_t done = 0; done < bytes.size();)
    {
        const ssize_t written = write(m_descriptor, bytes.data() + done, bytes.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (const int error = errno; written == 0 || error != EINTR)
            Fail(String("Attempt to write %1 bytes, only wrote %2 bytes").Arg(bytes.size()).Arg(done),
                 FileIO::WriteError, error);
    }
}

void Replacement::Commit()
{
    if (fsync(m_descriptor) != 0 || close(std::exchange(m_descriptor, -1)) != 0)
    {
        const int error = errno;
        Fail("Close failed", FileIO::CloseError, error);
    }
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
    {
        const int error = errno;
        Fail("Rename failed", FileIO::RenameError, error);
    }
    m_temporary.clear();
    SyncFolder();
    RemoveAbandoned(fs::path(m_target).parent_path());
}

// The name owes nothing to the target's, which may already be as long as a name can be.
void Replacement::CreateTemporary()
{
    static std::atomic<unsigned> serial;
    while (m_descriptor < 0)
    {
        const String name = TemporaryName(getpid(), serial++);
        m_temporary = fs::path(m_target).replace_filename(name.GetCString());
        m_descriptor = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFilePermissions);
        if (const int error = errno; m_descriptor < 0 && error != EEXIST)
            Fail("Error opening file", FileIO::OpenError, error);
    }
}

// The new contents are in place by now, so a folder that cannot be synced is no failure.
void Replacement::SyncFolder() const
{
    const int folder = open(fs::path(m_target).replace_filename(".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    fsync(folder);
    close(folder);
}

void Replacement::Fail(const String& message, FileIO::Kind kind, int systemError, std::source_location where) const
{
    ::Exception::Throw(FileIO(message, m_strPath, kind, static_cast<unsigned>(systemError)), where);
}

} // namespace Util
