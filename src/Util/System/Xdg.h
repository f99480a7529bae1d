#pragma once

#include "Util/Files/Dir.h"

/// The desktop's base folders, as the environment names them now. A relative path there counts as unset.
/// Without a home folder, those that default to a place inside it are empty.
namespace Util::Xdg
{

Dir Home();
Dir ConfigHome();
Dir DataHome();
Dir Documents();

/// The folders for all users, most important first. Never empty.
std::vector<Dir> ConfigFolders();
std::vector<Dir> DataFolders();

} // namespace Util::Xdg
