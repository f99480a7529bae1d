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

} // namespace Host
