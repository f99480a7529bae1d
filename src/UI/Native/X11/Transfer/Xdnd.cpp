/*
 * Translates between drag-and-drop message contents and the program's own values: screen points
 * packed into one integer, and file paths written as a URI list. Reading a list keeps the paths of
 * local files and drops every line that does not yield one.
 */
#include "UI/Native/X11/Transfer/Xdnd.h"

#include "Util/Text/PercentEncoding.h"

#include <array>
#include <climits>
#include <unistd.h>

namespace UI::Native::X11::Xdnd
{

namespace
{

constexpr unsigned kXShift = 16;
constexpr std::string_view kFileScheme = "file:";
constexpr std::string_view kHostMark = "//";

bool IsThisMachine(std::string_view host)
{
    // Zero-filled and one longer than the length passed on, so even a name that fills the buffer
    // is terminated.
    std::array<char, HOST_NAME_MAX + 1> name{};
    return host.empty() || host == "localhost" || (gethostname(name.data(), HOST_NAME_MAX) == 0 && host == name.data());
}

std::optional<std::string> UriToPath(std::string_view uri)
{
    if (!uri.starts_with(kFileScheme))
        return {};
    uri.remove_prefix(kFileScheme.size());

    if (uri.starts_with(kHostMark))
    {
        uri.remove_prefix(kHostMark.size());
        const std::string_view host = uri.substr(0, uri.find('/'));
        if (!IsThisMachine(host))
            return {};
        uri.remove_prefix(host.size());
    }

    std::optional<std::string> path = Util::PercentDecode(uri);
    // A decoded zero byte would cut the path short wherever it is used as a C string.
    return path && path->starts_with('/') && path->find('\0') == std::string::npos ? path : std::nullopt;
}

} // namespace

unsigned long PackPoint(const Point& screenPos)
{
    // Going through 16 bits keeps a negative y from spilling into x: (-1, 5) becomes 0xFFFF0005.
    return static_cast<unsigned long>(static_cast<uint16_t>(screenPos.m_x)) << kXShift |
           static_cast<uint16_t>(screenPos.m_y);
}

Point UnpackPoint(unsigned long packed)
{
    // The signed casts bring back negative coordinates, as on a monitor left of or above the
    // origin.
    return {static_cast<int16_t>(packed >> kXShift), static_cast<int16_t>(packed)};
}

std::string PathToUriList(const String& strPath)
{
    return "file://" + Util::PercentEncode(strPath.View(), "/") + "\r\n";
}

std::vector<String> UriListToPaths(std::string_view list)
{
    std::vector<String> paths;
    for (const String& strLine : String::SplitAtChar('\n', String(list)))
    {
        // Trimming removes the carriage return that ends each line of a URI list.
        if (const std::optional<std::string> path = UriToPath(strLine.Trimmed().GetCString()))
            paths.emplace_back(*path);
    }
    return paths;
}

} // namespace UI::Native::X11::Xdnd
