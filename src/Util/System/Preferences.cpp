/*
 * Stores the typed settings of a domain in one PreferenceFile for each scope. A getter asks the
 * scopes in turn, the user's first, takes the first value of the wanted type, and otherwise
 * returns the fallback. A setter hands its value to each scope in WritingOrder, which changes
 * memory only; Synchronize, which the destructor also runs, brings it to disk. Bool and unsigned
 * travel as int, and float as a block of bytes. FileOf leads all objects of a domain to the same
 * PreferenceFile, so they share their values.
 */
#include "Util/System/Preferences.h"

#include "Util/System/PreferenceFile.h"
#include "Util/System/Xdg.h"
#include "Util/Text/PercentEncoding.h"
#include "Util/Text/PlatformString.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <grp.h>
#include <set>
#include <span>

namespace Util
{
namespace
{

using Scope = Preferences::Scope;
using Data = PreferenceFile::Data;
using FloatBytes = std::array<unsigned char, sizeof(float)>;

constexpr std::array kReadingOrder{Scope::CurrentUser, Scope::AnyUser};
constexpr std::size_t kMaxDataSize = 1000000;

/// A float is stored as four zero bytes and then its own, low byte first. An older form is its own, high byte first.
constexpr std::size_t kPaddedFloatSize = 2 * sizeof(float);
// FloatBytes holds the low byte first, which std::bit_cast turns into the right float only on such
// a machine.
static_assert(std::endian::native == std::endian::little);

bool IsAdminGroup(gid_t id)
{
    // Room for the group's name and its members. If it is too small, `found` stays null and the
    // group does not count as admin.
    constexpr std::size_t kEntrySize = 1 << 16;

    std::vector<char> storage(kEntrySize);
    group entry{};
    group* found = nullptr;
    getgrgid_r(id, &entry, storage.data(), storage.size(), &found);
    return found && String(found->gr_name) == "admin";
}

// With more groups than the array holds, getgrouplist returns -1 and the user does not count as
// administrator; nor does a process without USER.
bool IsAdministrator()
{
    constexpr int kMaxGroups = 511;

    const char* user = std::getenv("USER");
    std::array<gid_t, kMaxGroups> groups{};
    int count = kMaxGroups;
    return user && getgrouplist(user, 0, groups.data(), &count) > 0 &&
           std::any_of(groups.begin(), groups.begin() + count, IsAdminGroup);
}

// An administrator gets {AnyUser, CurrentUser}, others the rest after the first, {CurrentUser}.
// The array is static because the returned span points into it.
std::span<const Scope> WritingOrder(bool isAdministrator)
{
    static constexpr std::array kScopes{Scope::AnyUser, Scope::CurrentUser};
    return std::span(kScopes).subspan(isAdministrator ? 0 : 1);
}

PreferenceFile& FileOf(const String& domain, Scope scope)
{
    const Dir folder = scope == Scope::AnyUser ? Xdg::ConfigFolders().front() : Xdg::ConfigHome();
    const String name(PercentEncode(ToPlatformText(domain)) + ".conf");

    // Without a folder the values still need a place of their own in memory; a relative path never reaches the disk.
    return PreferenceFile::Open(folder.IsEmpty() ? name : folder.GetPath() + "Qvortex/" + name);
}

// A value of another type counts as missing, so the getters go on to the next scope.
template <class T>
std::optional<T> Read(const String& domain, const String& key, Scope scope)
{
    const auto value = FileOf(domain, scope).Get(ToPlatformText(Preferences::NormalizeKey(key)));
    return value && std::holds_alternative<T>(*value) ? std::optional(std::get<T>(*value)) : std::nullopt;
}

void Write(const String& domain, const String& key, const PreferenceFile::Value& value, Scope scope)
{
    FileOf(domain, scope).Set(ToPlatformText(Preferences::NormalizeKey(key)), value);
}

// `stored` must have 4 or 8 bytes. 1.0f has the bits 3F800000, stored as 00 00 00 00 00 00 80 3F,
// or 3F 80 00 00 in the older form. Eight bytes that do not begin with four zeros give an empty
// result.
checked_float DecodeFloat(const Data& stored)
{
    // Must start zeroed: std::equal compares the padding with it before it receives the result.
    FloatBytes bytes{};
    if (stored.size() == bytes.size())
        std::ranges::reverse_copy(stored, bytes.begin());
    else if (std::equal(bytes.begin(), bytes.end(), stored.begin()))
        std::copy(stored.begin() + bytes.size(), stored.end(), bytes.begin());
    else
        return {};
    return std::bit_cast<float>(bytes);
}

/// What follows `path` and its slash in each key below it, in the order of the keys.
std::vector<String> KeysBelow(const String& domain, const String& path)
{
    // A key stored in both scopes must be listed once.
    std::set<String> keys;
    for (const Scope scope : kReadingOrder)
    {
        std::vector<String> listed;
        Preferences::GetAllKeys(domain, listed, scope);
        keys.insert(listed.begin(), listed.end());
    }

    // The added slash keeps "ui" from matching "uibar/x". A path that already ends in one also
    // works: "ui/" becomes "ui//" and then "ui/" again.
    String prefix = Preferences::NormalizeKey(path + "/");
    // An empty path leaves just "/", which a key such as "ui/size" does not start with. The empty
    // prefix matches every key.
    if (prefix == "/")
        prefix = String();

    std::vector<String> remainders;
    for (const String& key : keys)
    {
        if (key.StartsWith(prefix, String::Case::Insensitive))
            remainders.push_back(key.Mid(prefix.GetLength()));
    }
    return remainders;
}

} // namespace

Preferences::Preferences(const String& domain) : m_strDomain(domain), m_bAdmin(IsAdministrator())
{
    // Opened now, the table of files also outlives a static object of this class.
    FileOf(domain, Scope::CurrentUser);
}

Preferences::~Preferences()
{
    Synchronize();
}

String Preferences::GetString(const String& key, const String& fallback) const
{
    for (const Scope scope : kReadingOrder)
    {
        // A stored empty text counts as found, so it ends the search and the fallback is not used.
        if (String value; ReadString(m_strDomain, key, value, scope))
            return value;
    }
    return fallback;
}

bool Preferences::GetBool(const String& key, bool fallback) const
{
    return GetInt(key, fallback) != 0;
}

int Preferences::GetInt(const String& key, int fallback) const
{
    for (const Scope scope : kReadingOrder)
    {
        if (int value = 0; ReadInt(m_strDomain, key, value, scope))
            return value;
    }
    return fallback;
}

// The bits pass through an int unchanged: 4294967295 is stored as -1 and comes back as 4294967295.
unsigned Preferences::GetUInt(const String& key, unsigned fallback) const
{
    return static_cast<unsigned>(GetInt(key, static_cast<int>(fallback)));
}

float Preferences::GetFloat(const String& key, float fallback) const
{
    for (const Scope scope : kReadingOrder)
    {
        Data bytes;
        // Data of another size is passed over for the next scope, but eight bytes with wrong
        // padding end the search with the fallback.
        if (ReadData(m_strDomain, key, bytes, scope) &&
            (bytes.size() == sizeof(float) || bytes.size() == kPaddedFloatSize))
            return DecodeFloat(bytes).ValueOr(fallback);
    }
    return fallback;
}

void Preferences::GetData(const String& key, std::vector<unsigned char>& bytes) const
{
    for (const Scope scope : kReadingOrder)
    {
        if (ReadData(m_strDomain, key, bytes, scope))
            return;
    }
    // ReadData leaves `bytes` untouched when the stored data is too large, so old contents would
    // survive without this.
    bytes.clear();
}

void Preferences::SetString(const String& key, const String& value)
{
    for (const Scope scope : WritingOrder(m_bAdmin))
        WriteString(m_strDomain, key, value, scope);
}

void Preferences::SetBool(const String& key, bool value)
{
    SetInt(key, value ? 1 : 0);
}

void Preferences::SetInt(const String& key, int value)
{
    for (const Scope scope : WritingOrder(m_bAdmin))
        WriteInt(m_strDomain, key, value, scope);
}

void Preferences::SetUInt(const String& key, unsigned value)
{
    SetInt(key, static_cast<int>(value));
}

void Preferences::SetFloat(const String& key, float value)
{
    std::array<unsigned char, kPaddedFloatSize> bytes{};
    // The first four bytes stay zero, by which DecodeFloat knows this form.
    std::ranges::copy(std::bit_cast<FloatBytes>(value), bytes.end() - sizeof(float));
    SetData(key, bytes.data(), kPaddedFloatSize);
}

void Preferences::SetData(const String& key, const void* bytes, unsigned size)
{
    for (const Scope scope : WritingOrder(m_bAdmin))
        WriteData(m_strDomain, key, bytes, size, scope);
}

void Preferences::GetKeys(std::vector<String>& names, const String& path) const
{
    names = KeysBelow(m_strDomain, path);
    // A slash in the remainder means that the key lies deeper: below "ui", "size" stays and
    // "main/x" goes.
    std::erase_if(names, [](const String& remainder) { return remainder.Find('/').IsValid(); });
}

void Preferences::GetGroups(std::vector<String>& names, const String& path) const
{
    std::set<String> groups;
    for (const String& remainder : KeysBelow(m_strDomain, path))
    {
        // The position of the first slash is the length of the group's name: "main/x" gives 4, and
        // so "main".
        if (const unsigned nameLength = remainder.Find('/').Value(); nameLength > 0)
            groups.insert(remainder.Left(nameLength));
    }
    names.assign(groups.begin(), groups.end());
}

void Preferences::CopyValueFrom(const String& key, const String& sourceDomain)
{
    // Not normalized, unlike in Write: the key must match exactly as it is stored.
    const std::string exactKey = ToPlatformText(key);
    for (const Scope scope : {Scope::AnyUser, Scope::CurrentUser})
    {
        // The copy keeps the type and the scope of the value. If neither scope has the key,
        // nothing changes.
        if (const auto value = FileOf(sourceDomain, scope).Get(exactKey))
            return FileOf(m_strDomain, scope).Set(exactKey, *value);
    }
}

void Preferences::Synchronize()
{
    for (const Scope scope : WritingOrder(m_bAdmin))
        FileOf(m_strDomain, scope).Synchronize();
}

bool Preferences::ReadString(const String& domain, const String& key, String& value, Scope scope)
{
    const auto text = Read<std::string>(domain, key, scope);
    value = StringFromPlatformText(text.value_or(""));
    // If non-empty text converts to a null String, it counts as missing.
    return text && (text->empty() || !value.IsNull());
}

bool Preferences::ReadInt(const String& domain, const String& key, int& value, Scope scope)
{
    const auto number = Read<int>(domain, key, scope);
    value = number.value_or(0);
    return number.has_value();
}

// Empty data counts as not found, so GetData goes on to the next scope.
bool Preferences::ReadData(const String& domain, const String& key, std::vector<unsigned char>& bytes, Scope scope)
{
    Data stored = Read<Data>(domain, key, scope).value_or(Data());
    if (stored.size() > kMaxDataSize)
        return false;
    bytes = std::move(stored);
    return !bytes.empty();
}

void Preferences::WriteString(const String& domain, const String& key, const String& value, Scope scope)
{
    Write(domain, key, ToPlatformText(value), scope);
}

void Preferences::WriteInt(const String& domain, const String& key, int value, Scope scope)
{
    Write(domain, key, value, scope);
}

void Preferences::WriteData(const String& domain, const String& key, const void* bytes, unsigned size, Scope scope)
{
    const auto* first = static_cast<const unsigned char*>(bytes);
    // A null pointer with a size above 0 is ignored; with size 0 it stores empty data.
    if (first || size == 0)
        Write(domain, key, Data(first, first + size), scope);
}

void Preferences::GetAllKeys(const String& domain, std::vector<String>& keys, Scope scope)
{
    keys.clear();
    // Stored keys may still hold runs of slashes, since neither CopyValueFrom nor the parsing of
    // the file normalizes them.
    for (const std::string& key : FileOf(domain, scope).GetKeys())
        keys.push_back(NormalizeKey(String(key)));
}

String Preferences::NormalizeKey(const String& key)
{
    String normalized = key;
    // One replacement only shortens a long run, so it repeats: "a////b", "a//b", "a/b".
    while (normalized.Find("//").IsValid())
        normalized = normalized.Replace("//", "/");
    return normalized;
}

} // namespace Util
