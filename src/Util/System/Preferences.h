#pragma once

#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

namespace Util
{

/// The settings of one domain, such as "com.qvortex", under key paths whose parts are separated by '/'.
///
/// All objects of a domain in the process see the same values at once; other processes see them after Synchronize.
/// Nothing fails: a value that is missing or of another type gives the default. Any thread but the audio thread.
class Preferences : noncopyable
{
public:
    /// The user's own value hides the one for all users. Only an administrator writes both.
    enum class Scope
    {
        CurrentUser,
        AnyUser
    };

    explicit Preferences(const String& domain);
    /// Synchronizes.
    ~Preferences();

    const String& GetDomain() const { return m_strDomain; }

    /// A stored empty text reads as a null String.
    String GetString(const String& key, const String& fallback = String()) const;
    bool GetBool(const String& key, bool fallback) const;
    int GetInt(const String& key, int fallback) const;
    unsigned GetUInt(const String& key, unsigned fallback) const;
    float GetFloat(const String& key, float fallback) const;
    /// Empty unless 1 to 1,000,000 bytes are stored.
    void GetData(const String& key, std::vector<unsigned char>& bytes) const;

    void SetString(const String& key, const String& value);
    void SetBool(const String& key, bool value);
    void SetInt(const String& key, int value);
    void SetUInt(const String& key, unsigned value);
    void SetFloat(const String& key, float value);
    void SetData(const String& key, const void* bytes, unsigned size);

    /// The names directly inside `path`, in byte order. The case of `path` does not matter.
    void GetKeys(std::vector<String>& names, const String& path) const;
    void GetGroups(std::vector<String>& names, const String& path) const;

    void CopyValueFrom(const String& key, const String& sourceDomain);

    /// Writes the keys changed here and takes in those that other processes changed.
    void Synchronize();

    // One scope at a time

    static bool ReadString(const String& domain, const String& key, String& value, Scope scope);
    static bool ReadInt(const String& domain, const String& key, int& value, Scope scope);
    static bool ReadData(const String& domain, const String& key, std::vector<unsigned char>& bytes, Scope scope);
    static void WriteString(const String& domain, const String& key, const String& value, Scope scope);
    static void WriteInt(const String& domain, const String& key, int value, Scope scope);
    static void WriteData(const String& domain, const String& key, const void* bytes, unsigned size, Scope scope);
    static void GetAllKeys(const String& domain, std::vector<String>& keys, Scope scope);

    /// Turns each run of slashes into one.
    static String NormalizeKey(const String& key);

private:
    String m_strDomain;
    bool m_bAdmin;
};

} // namespace Util
