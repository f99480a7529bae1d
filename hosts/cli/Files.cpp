/*
 * Replaces files in one step: bytes go to a temporary file in the target's own directory, which is
 * renamed over the target once it has been flushed to disk. The order is construct, Write, then
 * Commit; an object destroyed before Commit deletes its temporary file and leaves the target
 * alone. CheckWritable relies on that for its trial run, and WriteWithFallback repeats the whole
 * sequence for one place after another.
 */
#include "cli/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace Host
{

PendingFile::PendingFile(std::string path)
    : m_path(std::move(path)), m_temporaryPath(m_path + ".partial-" + std::to_string(getpid()))
{
    // Renaming onto a device such as /dev/null would replace the device.
    std::error_code ignored;
    // The status of a missing target is not an error here: exists() is false for it and the file
    // gets created.
    if (const auto status = std::filesystem::status(m_path, ignored); exists(status) && !is_regular_file(status))
        throw FileError(m_path, "not a regular file");

    constexpr mode_t kReadableAndWritable = 0666;
    // O_EXCL makes this fail if the temporary name is already taken, instead of writing into
    // someone else's file.
    m_descriptor = open(m_temporaryPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kReadableAndWritable);
    if (m_descriptor < 0)
        throw FileError(m_path, std::strerror(errno));
}

PendingFile::~PendingFile()
{
    // The path is empty only after a successful Commit. When the rename fails it is still set, so
    // the temporary file is removed here.
    close(m_descriptor);
    if (!m_temporaryPath.empty())
        unlink(m_temporaryPath.c_str());
}

void PendingFile::Write(std::span<const uint8_t> bytes)
{
    // write may take fewer bytes than it was given, so the rest is offered again until none is
    // left.
    while (!bytes.empty())
    {
        const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0)
            throw FileError(m_path, std::strerror(errno));
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

void PendingFile::Commit()
{
    // The flush comes first, so that the target's name never passes to data that has not reached
    // the disk.
    if (fsync(m_descriptor) != 0 || std::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0)
        throw FileError(m_path, std::strerror(errno));
    m_temporaryPath.clear();
}

void CheckWritable(const std::string& path, std::span<const uint8_t> bytes)
{
    // Never committed, so its destructor deletes it.
    PendingFile trial(path);
    trial.Write(bytes);
    // Some file systems report a full disk only when the data is flushed.
    if (fsync(trial.Descriptor()) != 0)
        throw FileError(path, std::strerror(errno));
}

Written WriteWithFallback(const std::string& path, std::span<const uint8_t> bytes)
{
    namespace fs = std::filesystem;
    const auto write = [&](const std::string& target) {
        PendingFile file(target);
        file.Write(bytes);
        file.Commit();
    };
    try
    {
        write(path);
        return {.path = path};
    }
    catch (const FileError& error)
    {
        const std::string problem = error.what();
        const std::string ownName = fs::path(path).filename().string() + ".unsaved-" + std::to_string(getpid());
        const char* temporary = std::getenv("TMPDIR");
        // For /a/song.state and process 42, the places are /a/song.state.unsaved-42 and then
        // $TMPDIR/song.state.unsaved-42, with /tmp if TMPDIR is unset or empty.
        for (const fs::path& other : {fs::path(path).replace_filename(ownName),
                                      fs::path(temporary && *temporary ? temporary : "/tmp") / ownName})
        {
            try
            {
                write(other.string());
                return {.path = other.string(), .problem = problem};
            }
            catch (const FileError&)
            {
                // The next place may have room.
            }
        }
        // The inner handlers have ended by now, so this rethrows the first error, the one about
        // the path asked for.
        throw;
    }
}

std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        throw FileError(path, error.message());

    std::vector<uint8_t> bytes(size);
    std::ifstream file(path, std::ios::binary);
    // A file that has shrunk since its size was taken gives a short read, which counts as a
    // failure.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw FileError(path, "cannot be read");
    return bytes;
}

} // namespace Host
