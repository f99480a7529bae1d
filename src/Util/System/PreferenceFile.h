#pragma once

#include "Util/System/CriticalSection.h"

#include <map>
#include <optional>
#include <variant>

namespace Util
{

/// The values of one preference domain in one scope, and the text file behind them. Safe on any thread.
///
/// Each line is `key=int:-1`, `key=text:...` or `key=data:...`, with key, text and data percent-encoded.
/// Any other line is passed over.
class PreferenceFile : noncopyable
{
public:
    using Data = std::vector<unsigned char>;
    using Value = std::variant<int, std::string, Data>;
    using Values = std::map<std::string, Value>;

    /// The one object in the process for that path. Unless the path is absolute, the values stay in memory.
    static PreferenceFile& Open(const String& path);

    explicit PreferenceFile(const String& path);

    std::optional<Value> Get(const std::string& key);
    void Set(const std::string& key, const Value& value);
    std::vector<std::string> GetKeys();

    /// Merges the keys set here into the file as it is now. If that fails, they wait for the next time.
    void Synchronize();

private:
    Values ReadFile() const;
    void WriteChanges();

    String m_strPath;
    CriticalSection m_lock;
    Values m_values;
    Values m_changes;
};

} // namespace Util
