#pragma once

#include "UI/Graphics/Geometry.h"
#include "Util/Text/String.h"

#include <string>
#include <string_view>
#include <vector>

/// What both ends of the desktop's drag-and-drop protocol agree on.
namespace UI::Native::X11::Xdnd
{

inline constexpr unsigned long kVersion = 5;
inline constexpr unsigned kVersionShift = 24;
/// In XdndEnter: the types do not fit into the message.
inline constexpr unsigned long kHasTypeList = 1 << 0;
/// In XdndStatus and XdndFinished.
inline constexpr unsigned long kAccepted = 1 << 0;
inline constexpr unsigned long kWantsEveryMove = 1 << 1;
inline constexpr const char* kFileType = "text/uri-list";

unsigned long PackPoint(const Point& screenPos);
Point UnpackPoint(unsigned long packed);

std::string PathToUriList(const String& strPath);
/// The local files in the list, in order.
std::vector<String> UriListToPaths(std::string_view list);

} // namespace UI::Native::X11::Xdnd
