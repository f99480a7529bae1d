/*
 * Gives a test a home of its own by making a temporary folder and pointing environment variables
 * below it. One global string holds that folder, and the path helper and the removal both read it,
 * so Enter has to come first.
 */
#include "Support/Common/Sandbox.h"

#include "Support/Common/BuildPaths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Testing::Sandbox
{
namespace
{

std::string g_home;

void SetVariable(const char* name, const std::string& value)
{
    setenv(name, value.c_str(), 1);
}

} // namespace

void Enter()
{
    g_home = std::filesystem::temp_directory_path() / "fractavo-test-XXXXXX";
    // mkdtemp replaces the X's inside this very string, so the final name is in place before
    // PathOf builds on it.
    if (!mkdtemp(g_home.data()))
        throw std::system_error(errno, std::generic_category(), g_home);

    SetVariable("HOME", g_home);
    SetVariable("XDG_CONFIG_HOME", PathOf(".config"));
    SetVariable("XDG_CONFIG_DIRS", PathOf(".system/config"));
    SetVariable("XDG_DATA_HOME", PathOf(".local/share"));
    SetVariable("XDG_DATA_DIRS", PathOf(".system/share"));
    SetVariable("XDG_CACHE_HOME", PathOf(".cache"));
    SetVariable("LANG", "C");
    // LC_ALL and the LC_ variables take precedence over LANG, so "C" holds only once they are
    // gone.
    for (const char* name : {"DISPLAY", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "QVROOT"})
        unsetenv(name);
}

void Leave()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
}

const std::string& Home()
{
    return g_home;
}

std::string PathOf(std::string_view relativePath)
{
    return g_home + '/' + std::string(relativePath);
}

void InstallSupportFiles()
{
    // Lasts until the next Enter, which sets the variable anew.
    SetVariable("XDG_DATA_DIRS", BundleFolder() + "/Contents/Support");
}

} // namespace Testing::Sandbox

namespace Testing
{

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    // If opening failed, the stream is already in a failed state and this call throws at once.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

} // namespace Testing
