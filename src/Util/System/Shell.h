#pragma once

#include "Util/Text/String.h"

#include <span>

namespace Util
{

struct HelpPage
{
    unsigned id;
    const char* name;
};

enum class URLKind
{
    Text,
    FilePath
};

/// Starts a program without a shell and does not wait for it. A name without a slash is looked for on the PATH.
bool StartProgram(const String& program, const std::vector<String>& arguments = {});

/// Shows the help in the browser, at `page` if `pages` has it. The owner is not used. False if the desktop could not
/// be asked to.
bool OpenHelpPage(const void* owner, const String& helpFile, checked_uint page = {},
                  std::span<const HelpPage> pages = {});

/// Hands a URL or a file to the desktop without waiting for the viewer. False if that could not be done.
bool OpenURL(const String& target, URLKind kind);

/// Opens the folder that holds `path` in the file manager.
void RevealInFinder(const String& path);

} // namespace Util
