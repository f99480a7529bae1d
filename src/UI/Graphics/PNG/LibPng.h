#pragma once

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

/// What reading and writing share in their dealings with libpng.
namespace UI::PNG
{

class LibPngError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Leaves libpng by an exception in place of its `longjmp`, which would skip destructors.
[[noreturn]] inline void ThrowError(png_structp, png_const_charp message)
{
    throw LibPngError(message);
}

inline void IgnoreWarning(png_structp, png_const_charp) {}

struct FileCloser
{
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace UI::PNG
