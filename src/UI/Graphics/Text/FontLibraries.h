#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <optional>

namespace UI
{

#define FRACTAVO_FONTCONFIG_CALLS(CALL)                                                                                \
    CALL(FcCharSetAddChar)                                                                                             \
    CALL(FcCharSetCreate)                                                                                              \
    CALL(FcCharSetDestroy)                                                                                             \
    CALL(FcConfigSubstitute)                                                                                           \
    CALL(FcDefaultSubstitute)                                                                                          \
    CALL(FcFontMatch)                                                                                                  \
    CALL(FcPatternAddBool)                                                                                             \
    CALL(FcPatternAddCharSet)                                                                                          \
    CALL(FcPatternAddInteger)                                                                                          \
    CALL(FcPatternAddString)                                                                                           \
    CALL(FcPatternCreate)                                                                                              \
    CALL(FcPatternDestroy)                                                                                             \
    CALL(FcPatternGetInteger)                                                                                          \
    CALL(FcPatternGetString)

#define FRACTAVO_FREETYPE_CALLS(CALL)                                                                                  \
    CALL(FT_Done_Face)                                                                                                 \
    CALL(FT_Done_FreeType)                                                                                             \
    CALL(FT_Get_Char_Index)                                                                                            \
    CALL(FT_Get_Kerning)                                                                                               \
    CALL(FT_Init_FreeType)                                                                                             \
    CALL(FT_Load_Char)                                                                                                 \
    CALL(FT_New_Face)                                                                                                  \
    CALL(FT_Outline_Translate)                                                                                         \
    CALL(FT_Render_Glyph)                                                                                              \
    CALL(FT_Set_Char_Size)

/// The calls of Fontconfig and FreeType that the fonts make, each under its own name. A host that never opens an
/// editor draws no text, and loading the two libraries with the core would cost its process more than half a
/// millisecond, so they are loaded with the first font and stay for as long as the process. Any UI thread.
struct FontLibraries
{
    /// Null when either library or one of its calls cannot be found. The first call loads them, once for all threads.
    static const FontLibraries* Get();
    /// The calls of the libraries of those names, or nothing when one does not load or lacks one of them.
    static std::optional<FontLibraries> Open(const char* fontconfigName, const char* freetypeName);

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument names a member, which takes no parentheses.
#define FRACTAVO_FONT_CALL(name) decltype(&::name) name = nullptr;
    FRACTAVO_FONTCONFIG_CALLS(FRACTAVO_FONT_CALL)
    FRACTAVO_FREETYPE_CALLS(FRACTAVO_FONT_CALL)
#undef FRACTAVO_FONT_CALL
};

} // namespace UI
