#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Host
{

/// What is wrong with a file, as one line that names it.
class FileError : public std::runtime_error
{
public:
    FileError(const std::string& path, const std::string& problem) : std::runtime_error(path + ": " + problem) {}
};

/// A file that takes the place of `path` only once it is complete. Abandoned, it leaves nothing behind.
class PendingFile
{
public:
    explicit PendingFile(std::string path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& Path() const { return m_path; }
    int Descriptor() const { return m_descriptor; }

    void Write(std::span<const uint8_t> bytes);
    void Commit();

private:
    std::string m_path;
    std::string m_temporaryPath;
    int m_descriptor = -1;
};

std::vector<uint8_t> ReadWholeFile(const std::string& path);

/// Throws FileError unless `bytes` can be written to `path` now, the disk's room included. Leaves the file as it was.
void CheckWritable(const std::string& path, std::span<const uint8_t> bytes);

/// Where the bytes went, and why not to the path that was asked for.
struct Written
{
    std::string path;
    std::string problem; ///< why not to the path asked for, naming it; empty when they went there
};

/// Writes `bytes` to `path`, else beside it under a name of their own, else in $TMPDIR. Throws FileError when no
/// place takes them.
Written WriteWithFallback(const std::string& path, std::span<const uint8_t> bytes);

} // namespace Host
