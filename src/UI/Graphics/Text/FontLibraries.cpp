/*
 * Opens Fontconfig first and FreeType second, then fills a table of function pointers by looking
 * up the names in the two call lists. The table is handed out only when both libraries and all
 * their calls were found, so its users need no checks on single pointers.
 */
#include "UI/Graphics/Text/FontLibraries.h"

#include "Util/System/SharedLibrary.h"

namespace UI
{
namespace
{

constexpr const char* kFontconfigName = "libfontconfig.so.1";
constexpr const char* kFreetypeName = "libfreetype.so.6";

} // namespace

std::optional<FontLibraries> FontLibraries::Open(const char* fontconfigName, const char* freetypeName)
{
    void* const pFontconfig = Util::SharedLibrary::OpenForGood(fontconfigName);
    void* const pFreetype = pFontconfig ? Util::SharedLibrary::OpenForGood(freetypeName) : nullptr;
    if (!pFreetype)
        return std::nullopt;

    FontLibraries calls;
    Util::SharedLibrary::Finder find;
#define FRACTAVO_FIND_FONTCONFIG_CALL(name) find(pFontconfig, #name, calls.name);
#define FRACTAVO_FIND_FREETYPE_CALL(name) find(pFreetype, #name, calls.name);
    FRACTAVO_FONTCONFIG_CALLS(FRACTAVO_FIND_FONTCONFIG_CALL)
    FRACTAVO_FREETYPE_CALLS(FRACTAVO_FIND_FREETYPE_CALL)
#undef FRACTAVO_FIND_FONTCONFIG_CALL
#undef FRACTAVO_FIND_FREETYPE_CALL
    if (!find.FoundAll())
        return std::nullopt;
    return calls;
}

const FontLibraries* FontLibraries::Get()
{
    // A failed attempt is kept as well: later calls return null without trying to load again.
    static const std::optional<FontLibraries> calls = Open(kFontconfigName, kFreetypeName);
    return calls ? &*calls : nullptr;
}

} // namespace UI
