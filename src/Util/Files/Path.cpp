/*
 * Takes paths apart and rebuilds them as text, mostly through views into the caller's String,
 * which must outlive them. Normalize has ResolveNames split a path and StepUp apply each "..",
 * then joins what is left; ToNative, ToNativeFile and IsSame rest on it. The absolute forms go
 * through MakeAbsolute instead, which leaves dots and repeated separators alone. GetFolder and
 * GetFileName first drop final separators, so that "/a/b/" is treated like "/a/b".
 */
#include "Util/Files/Path.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace Util::Path
{
namespace
{

constexpr std::string_view kSeparators = "/\\";
constexpr std::size_t kWorkingFolderCapacity = 1023;
// The most leading slashes Normalize keeps: "////a" becomes "///a/".
constexpr std::size_t kMaxRootLength = 3;
constexpr unsigned kDriveLength = 2; // "C:"
constexpr auto kNowhere = std::string_view::npos;

bool IsSeparator(char character)
{
    return kSeparators.find(character) != kNowhere;
}

bool HasDrive(std::string_view path)
{
    return path.size() >= kDriveLength && path[kDriveLength - 1] == ':';
}

std::string_view WithoutFinalSeparators(std::string_view path)
{
    // For separators alone the search gives npos, and npos + 1 wraps to 0, which leaves an empty
    // view.
    return path.substr(0, path.find_last_not_of(kSeparators) + 1);
}

String GetWorkingFolder()
{
    std::array<char, kWorkingFolderCapacity> buffer;
    return getcwd(buffer.data(), buffer.size());
}

void StepUp(std::vector<std::string_view>& names, bool bAbsolute)
{
    // Looks past "." entries for the name that ".." cancels, and erases it with the dots after it:
    // a, b, "." becomes a. Without such a name, a relative path keeps the ".." and an absolute one
    // drops it, as nothing lies above the root.
    const auto last = std::find_if(names.rbegin(), names.rend(), [](std::string_view name) { return name != "."; });
    if (last != names.rend() && *last != "..")
        names.erase(std::prev(last.base()), names.end());
    else if (!bAbsolute)
        names.emplace_back("..");
}

std::vector<std::string_view> ResolveNames(std::string_view path, bool bAbsolute)
{
    std::vector<std::string_view> names;
    for (std::size_t start = path.find_first_not_of(kSeparators); start != kNowhere;)
    {
        // At the last name end is npos: substr stops at the end of the text, and the next search
        // gives npos, which ends the loop.
        const std::size_t end = path.find_first_of(kSeparators, start);
        const std::string_view name = path.substr(start, end - start);
        if (name == "..")
            StepUp(names, bAbsolute);
        else
            names.push_back(name);
        start = path.find_first_not_of(kSeparators, end);
    }
    return names;
}

String GetFolderText(std::string_view path)
{
    const std::size_t separator = path.find_last_of(kSeparators);
    if (separator == kNowhere)
        return HasDrive(path) ? String(path.substr(0, kDriveLength)) + "/" : String(".");
    // Cutting "/b" at index 0 would leave nothing, so the root is returned outright.
    if (separator == 0)
        return "/";

    // The slash after a drive belongs to its root: "C:/b" gives "C:/", while "ab/b" gives "ab".
    const bool bDriveRoot = separator == kDriveLength && HasDrive(path);
    return String(path.substr(0, bDriveRoot ? separator + 1 : separator));
}

} // namespace

String AbsolutePath(const String& path)
{
    // White space is simplified for this test only; MakeAbsolute receives the path as it came.
    return path.Simplified().IsEmpty() ? String() : MakeAbsolute(path);
}

String AbsolutePath(const String& folder, const String& name)
{
    return AbsolutePath(folder + name);
}

void ToAbsolute(String& result, const String& path)
{
    result = AbsolutePath(path);
}

String MakeAbsolute(const String& path)
{
    const std::string_view text = path.GetCString();
    // Must come before the IsRelative test, which would count "~/a" as relative. With HOME at
    // "/home/u" it gives "/home/u/a"; "~x" does not match and goes under the working folder.
    if (text == "~" || text.starts_with("~/") || text.starts_with("~\\"))
        return String(std::getenv("HOME")) + "/" + path.Mid(sizeof "~/" - 1);
    return IsRelative(path) ? GetWorkingFolder() + "/" + path : path;
}

String ToFolderPath(const String& path)
{
    const String absolute = AbsolutePath(path);
    const std::string_view text = absolute.GetCString();
    // An empty result stays empty, as a slash would turn it into the root. The test also guards
    // back(), which needs a character.
    return text.empty() || IsSeparator(text.back()) ? absolute : absolute + "/";
}

String Normalize(const String& path)
{
    const std::string_view text = path.GetCString();
    const bool bRelative = IsRelative(path);
    const std::vector<std::string_view> names = ResolveNames(text, !bRelative);
    // "a/.." gives "./" and "/a/.." gives "/". Returning here also means that the search for a
    // first name below always finds one.
    if (names.empty())
        return bRelative ? "./" : "/";

    // A leading pair of slashes names a server, and stays in front of whatever follows it.
    std::string result(std::min(text.find_first_not_of(kSeparators), kMaxRootLength), '/');
    for (const std::string_view name : names)
        result.append(name).push_back('/');
    return String(std::move(result));
}

String ToNative(const String& path)
{
    return Normalize(path);
}

String ToNativeFile(const String& path)
{
    const String folder = ToNative(path);
    // Normalize ends every result with a slash, so there is always one to cut; "/" itself becomes
    // empty.
    return folder.Left(folder.GetLength() - 1);
}

String GetFolder(const String& path)
{
    return path.IsEmpty() ? String() : ToFolderPath(GetFolderText(WithoutFinalSeparators(path.GetCString())));
}

String GetFileName(const String& path)
{
    if (path.IsEmpty())
        return path;

    const std::string_view text = WithoutFinalSeparators(path.GetCString());
    if (const std::size_t separator = text.find_last_of(kSeparators); separator != kNowhere)
        return String(text.substr(separator + 1));
    return HasDrive(text) ? String(text).Mid(kDriveLength) : String(text);
}

String GetBaseName(const String& path)
{
    const String name = GetFileName(path);
    const checked_uint dot = name.FindLast('.');
    // A leading dot counts too: ".profile" has an empty base name and the extension "profile",
    // while "a.tar.gz" gives "a.tar" and "gz".
    return dot.IsValid() ? name.Left(dot.Value()) : name;
}

String GetExtension(const String& path)
{
    const String name = GetFileName(path);
    const checked_uint dot = name.FindLast('.');
    return dot.IsValid() ? name.Mid(dot.Value() + 1) : String("");
}

bool IsRelative(const String& path)
{
    const char first = *path.GetCString();
    return first != '\0' && !IsSeparator(first);
}

bool IsSame(const String& a, const String& b)
{
    // "a//b/" equals "a/b", but "a/./b" does not, because Normalize keeps the ".".
    return Normalize(a) == Normalize(b);
}

} // namespace Util::Path
