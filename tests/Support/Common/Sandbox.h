#pragma once

#include <string>
#include <string_view>

/// Every test starts in an empty home folder of its own, with the XDG folders inside it, the "C" locale and no
/// display, so that no test sees the developer's settings or another test's files.
namespace Testing::Sandbox
{

/// Makes a fresh home folder and points the environment at it. The test program does this before each test.
void Enter();

/// Removes the home folder with all that is in it.
void Leave();

/// The current test's home folder, without a closing slash.
const std::string& Home();

/// `relativePath` below the home folder.
std::string PathOf(std::string_view relativePath);

/// Lets the code under test find the built sounds and help as if they were installed for all users.
void InstallSupportFiles();

} // namespace Testing::Sandbox

namespace Testing
{

/// Writes a whole file, making the folders above it.
void WriteFile(const std::string& path, std::string_view bytes);

/// The whole file; empty if it cannot be read.
std::string ReadFile(const std::string& path);

} // namespace Testing
