#include "Util/System/PreferenceFile.h"

#include "Util/Files/Dir.h"
#include "Util/Files/File.h"
#include "Util/Files/Path.h"
#include "Util/Text/PercentEncoding.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Util
{
namespace
{

using Data = PreferenceFile::Data;
using Value = PreferenceFile::Value;
using Values = PreferenceFile::Values;

constexpr std::string_view kReadableMarks = " /:,()<>";

/// Keeps the other processes from merging at the same time. It locks a file of its own, since each write replaces
/// the real one. Where there are no locks, writing without one is better than losing the settings.
class FileLock : noncopyable
{
public:
    explicit FileLock(const String& path)
        : m_descriptor(open(path.GetCString(), O_RDWR | O_CREAT | O_CLOEXEC, DEFFILEMODE))
    {
        while (m_descriptor >= 0 && flock(m_descriptor, LOCK_EX) != 0 && errno == EINTR)
            continue;
    }

    ~FileLock()
    {
        if (m_descriptor < 0)
            return;
        // Closing is not enough if the host has forked meanwhile.
        flock(m_descriptor, LOCK_UN);
        close(m_descriptor);
    }

private:
    int m_descriptor;
};

std::string FormatValue(int number)
{
    return "int:" + std::to_string(number);
}

std::string FormatValue(const std::string& text)
{
    return "text:" + PercentEncode(text, kReadableMarks);
}

std::string FormatValue(const Data& data)
{
    return "data:" + PercentEncode(std::string(data.begin(), data.end()));
}

std::string Format(const Values& values)
{
    std::string text;
    for (const auto& [key, value] : values)
    {
        text += PercentEncode(key, kReadableMarks) + '=';
        text += std::visit([](const auto& held) { return FormatValue(held); }, value) + '\n';
    }
    return text;
}

/// Removes from `text` all up to the first `mark`, and returns what stood before the mark.
std::optional<std::string_view> TakeUntil(char mark, std::string_view& text)
{
    const std::size_t position = text.find(mark);
    if (position == std::string_view::npos)
        return {};
    const std::string_view taken = text.substr(0, position);
    text.remove_prefix(position + 1);
    return taken;
}

std::optional<Value> ParseValue(std::string_view text)
{
    const auto type = TakeUntil(':', text);
    const auto bytes = PercentDecode(text);
    if (!bytes)
        return {};
    if (type == "text")
        return *bytes;
    if (type == "data")
        return Data(bytes->begin(), bytes->end());

    bool ok = false;
    const int number = String(*bytes).ToInt(&ok);
    return type == "int" && ok ? std::optional<Value>(number) : std::nullopt;
}

/// A last line without its line feed may have been cut short, and does not count.
Values Parse(std::string_view text)
{
    Values values;
    while (auto line = TakeUntil('\n', text))
    {
        const auto encodedKey = TakeUntil('=', *line);
        const auto key = encodedKey ? PercentDecode(*encodedKey) : std::nullopt;
        if (const auto value = ParseValue(*line); key && value)
            values[*key] = *value;
    }
    return values;
}

} // namespace

PreferenceFile& PreferenceFile::Open(const String& path)
{
    static CriticalSection section("Preference Files Critical Section");
    static std::map<String, PreferenceFile> files;

    const ScopedLock lock(section);
    return files.try_emplace(path, path).first->second;
}

PreferenceFile::PreferenceFile(const String& path) : m_strPath(path), m_lock(String("%1 Critical Section").Arg(path))
{
    Synchronize();
}

std::optional<Value> PreferenceFile::Get(const std::string& key)
{
    const ScopedLock lock(m_lock);
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::nullopt : std::optional(found->second);
}

void PreferenceFile::Set(const std::string& key, const Value& value)
{
    const ScopedLock lock(m_lock);
    m_values[key] = m_changes[key] = value;
}

std::vector<std::string> PreferenceFile::GetKeys()
{
    const ScopedLock lock(m_lock);
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_values)
        keys.push_back(key);
    return keys;
}

void PreferenceFile::Synchronize()
{
    if (!m_strPath.StartsWith("/"))
        return;

    const ScopedLock lock(m_lock);
    try
    {
        if (m_changes.empty())
            m_values = ReadFile();
        else
            WriteChanges();
    }
    catch (const Exception::FileIO&)
    {
        // The values in memory still serve this process.
    }
}

Values PreferenceFile::ReadFile() const
{
    if (!File(m_strPath).Exists())
        return {};
    const Data bytes = File::ReadAll(m_strPath);
    return Parse(std::string(bytes.begin(), bytes.end()));
}

void PreferenceFile::WriteChanges()
{
    Dir(Path::GetFolder(m_strPath)).Create(true);
    const FileLock lock(m_strPath + ".lock");

    const Values stored = ReadFile();
    m_values = m_changes;
    m_values.insert(stored.begin(), stored.end());
    if (m_values != stored)
        File::ReplaceAtomically(m_strPath, Format(m_values));
    m_changes.clear();
}

} // namespace Util
