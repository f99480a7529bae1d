#pragma once

#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <vector>

namespace UI
{

class Window;

/// A list of sibling windows, lowest first: a window's children or a frame's top-level windows.
namespace ZOrder
{

using List = std::vector<Window*>;

Window* At(const List& windows, size_t uIndex);
Window* FindByName(const List& windows, const String& strName);
checked_uint IndexOf(const List& windows, const Window* pWindow);

/// A sibling that is not in the list stands for the top, or the bottom. A window that is not in it stays out.
void Raise(List& windows, Window* pWindow, const Window* pSibling);
void Lower(List& windows, Window* pWindow, const Window* pSibling);

/// Lowest first. A window's destructor may delete its siblings.
void DeleteAll(List& windows);

} // namespace ZOrder

} // namespace UI
