/*
 * Turns characters into coverage bitmaps: Fontconfig names a font file for a description and a
 * character, FreeType opens it, and the rendered glyph is copied into a cache. The constructor
 * opens the main face by asking for a font with a space; other faces are opened when a character
 * is missing from it. Failures end as a null face or an empty glyph, so a caller still gets a
 * result it can use. Without a main face, no glyph is rendered and no kerning is looked up.
 */
#include "UI/Graphics/Text/FreeTypeFont.h"

#include "UI/Graphics/Color.h"
#include "UI/Graphics/Text/FontLibraries.h"

#include <climits>
#include <cmath>
#include <map>
#include <tuple>

namespace UI
{
namespace
{

// Only what the libraries made is released, so they are loaded by then.
template <auto Release>
struct Releaser
{
    // A unique_ptr does not call its deleter for null, so Get() is not dereferenced on behalf of
    // an empty handle.
    void operator()(auto* pHandle) const { (FontLibraries::Get()->*Release)(pHandle); }
};

using Library = std::unique_ptr<FT_LibraryRec_, Releaser<&FontLibraries::FT_Done_FreeType>>;
using Face = std::unique_ptr<FT_FaceRec_, Releaser<&FontLibraries::FT_Done_Face>>;
using Pattern = std::unique_ptr<FcPattern, Releaser<&FontLibraries::FcPatternDestroy>>;
using CharSet = std::unique_ptr<FcCharSet, Releaser<&FontLibraries::FcCharSetDestroy>>;

/// FreeType counts positions in 64ths of a pixel, and unhinted advances in 65536ths.
constexpr int kUnitsPerPixel = 64;
constexpr int kFineUnitsPerPixel = 65536;
/// At this resolution a point is a pixel.
constexpr int kDotsPerInch = 72;

// Identifies one face, as a file can hold several, and serves as the key of the open faces. An
// empty path means that no font was found.
struct FontFile
{
    std::string m_path;
    int m_faceIndex = 0;

    auto operator<=>(const FontFile&) const = default;
};

/// The layouts are made for these free faces, so they stand in even where the originals are installed.
const char* FamilyFor(const String& face)
{
    if (face == "Verdana")
        return "DejaVu Sans";
    if (face == "Arial")
        return "Liberation Sans";
    // The pointer may lead into the description's own string, so it must not outlive it.
    return face.IsEmpty() || !face.IsValidUTF8() ? "sans-serif" : face.GetCString();
}

// Fontconfig's default configuration is shared with the host, so it is neither changed nor shut down here.
FontFile FindFontFile(const FontLibraries& calls, const FontDescription& description, char32_t neededCharacter)
{
    const Pattern pWanted(calls.FcPatternCreate());
    const CharSet pCharacters(calls.FcCharSetCreate());
    if (!pWanted || !pCharacters)
        return {};

    calls.FcCharSetAddChar(pCharacters.get(), neededCharacter);
    calls.FcPatternAddCharSet(pWanted.get(), FC_CHARSET, pCharacters.get());
    calls.FcPatternAddString(pWanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(FamilyFor(description.m_face)));
    calls.FcPatternAddInteger(pWanted.get(), FC_WEIGHT, description.m_bBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    calls.FcPatternAddInteger(pWanted.get(), FC_SLANT, description.m_bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    calls.FcPatternAddBool(pWanted.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been applied to the pattern: first the
    // configuration's rules, then defaults for what is still unset.
    calls.FcConfigSubstitute(nullptr, pWanted.get(), FcMatchPattern);
    calls.FcDefaultSubstitute(pWanted.get());

    FcResult result = FcResultNoMatch;
    const Pattern pFound(calls.FcFontMatch(nullptr, pWanted.get(), &result));
    FcChar8* pPath = nullptr;
    // The match is the closest font, not necessarily one that has the character; FaceFor checks
    // that afterwards.
    if (!pFound || calls.FcPatternGetString(pFound.get(), FC_FILE, 0, &pPath) != FcResultMatch)
        return {};

    // The path belongs to pFound, which is released on return, so it is copied into the string
    // here.
    FontFile file{reinterpret_cast<const char*>(pPath)};
    calls.FcPatternGetInteger(pFound.get(), FC_INDEX, 0, &file.m_faceIndex);
    return file;
}

// Unpacks either kind of bitmap to one byte per pixel without padding. Rows are found through the
// pitch, which can be larger than the width needs. In a mono bitmap the highest bit is leftmost:
// pixel 10 is in byte 1, under the mask 0x80 >> 2 = 0x20.
std::vector<uint8_t> CoverageOf(const FT_Bitmap& bitmap)
{
    constexpr unsigned kLeftmostBit = 0x80;

    std::vector<uint8_t> coverage;
    coverage.reserve(static_cast<size_t>(bitmap.width) * bitmap.rows);
    for (unsigned y = 0; y < bitmap.rows; ++y)
    {
        const unsigned char* pRow = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x)
        {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                coverage.push_back(pRow[x / CHAR_BIT] & (kLeftmostBit >> x % CHAR_BIT) ? kOpaque : kTransparent);
            else
                coverage.push_back(pRow[x]);
        }
    }
    return coverage;
}

// Smooth glyphs are hinted only vertically and keep their true advances; aliased ones need whole pixels both ways.
Glyph RenderGlyph(const FontLibraries& calls, FT_Face pFace, char32_t character, TextMode mode, int phase)
{
    const bool bSmooth = mode == TextMode::AntiAliased;
    // FreeType returns zero for success, so a true result here is an error and gives an empty
    // glyph with no advance.
    if (calls.FT_Load_Char(pFace, character,
                           FT_LOAD_NO_BITMAP | (bSmooth ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO)))
        return {};

    FT_GlyphSlotRec& slot = *pFace->glyph;
    if (slot.format != FT_GLYPH_FORMAT_OUTLINE)
        return {};
    // The shift must come after loading and before rendering, while the slot still holds an
    // outline. Phase 3 moves it by 3 * 64 / 4 = 48 units, three quarters of a pixel.
    calls.FT_Outline_Translate(&slot.outline, phase * kUnitsPerPixel / NativeFont::kPhasesPerPixel, 0);
    if (calls.FT_Render_Glyph(&slot, bSmooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO))
        return {};

    // FreeType measures bitmap_top upwards from the baseline while rows here count downwards, so a
    // top of 9 becomes row -9. The coverage is copied because the slot is reused by the next
    // character loaded from this face.
    return {.m_bounds = Rect::FromXYWH(slot.bitmap_left, -slot.bitmap_top, static_cast<int>(slot.bitmap.width),
                                       static_cast<int>(slot.bitmap.rows)),
            .m_coverage = CoverageOf(slot.bitmap),
            .m_advance = bSmooth ? static_cast<float>(slot.linearHoriAdvance) / kFineUnitsPerPixel
                                 : static_cast<float>(slot.advance.x) / kUnitsPerPixel};
}

/// Has a FreeType library of its own, so that editors on different threads share nothing. Where the libraries cannot
/// be loaded, it has no face, draws nothing and measures only its height.
class FreeTypeFont : public NativeFont
{
public:
    explicit FreeTypeFont(const FontDescription& description)
        : m_pCalls(FontLibraries::Get()), m_description(description)
    {
        FT_Library pLibrary = nullptr;
        if (!m_pCalls || m_pCalls->FT_Init_FreeType(&pLibrary) != FT_Err_Ok)
            return;
        m_pLibrary.reset(pLibrary);
        // A null result is what the other methods test for, which covers a missing library, a
        // failed start of FreeType and a missing font alike.
        m_pMainFace = OpenFaceWith(U' ');
    }

    FontMetrics GetMetrics() const override
    {
        if (!m_pMainFace)
            return {.m_ascender = m_description.m_size};

        const FT_FaceRec& face = *m_pMainFace;
        // FreeType gives the descender and underline position as negative below the baseline,
        // hence the changed signs. With 2048 units per em and a size of 16, an ascender of 1536 is
        // 12 pixels, a descender of -512 is 4, and a height of 2304 leaves 256 units, or 2 pixels,
        // of leading.
        return {.m_ascender = ToPixels(face.ascender),
                .m_descender = ToPixels(-face.descender),
                .m_leading = ToPixels(std::max(face.height - face.ascender + face.descender, 0)),
                .m_underlineOffset = ToPixels(-face.underline_position),
                .m_underlineThickness = ToPixels(face.underline_thickness)};
    }

    const Glyph& GetGlyph(char32_t character, TextMode mode, int phase) override
    {
        // Control characters have no picture.
        character = std::max(character, U' ');

        // The references handed out stay valid because map entries do not move when others are
        // added, and none is erased. A glyph that failed to render is kept as an empty one and not
        // tried again.
        const auto [pEntry, bNew] = m_glyphs.try_emplace({character, mode, phase});
        if (bNew && m_pMainFace)
            pEntry->second = RenderGlyph(*m_pCalls, FaceFor(character), character, mode, phase);
        return pEntry->second;
    }

    float GetKerning(char32_t left, char32_t right) override
    {
        FT_Vector kerning{};
        // Unscaled kerning comes in design units, so it keeps its fractions instead of being
        // rounded to the pixel grid. The main face is used for both characters, even if one of
        // them is drawn from another font.
        if (!m_pMainFace ||
            m_pCalls->FT_Get_Kerning(m_pMainFace, m_pCalls->FT_Get_Char_Index(m_pMainFace, left),
                                     m_pCalls->FT_Get_Char_Index(m_pMainFace, right), FT_KERNING_UNSCALED, &kerning))
            return 0;
        return ToPixels(kerning.x);
    }

private:
    // Needs a main face, which its callers check for first.
    float ToPixels(long designUnits) const
    {
        return static_cast<float>(designUnits) * m_description.m_size / static_cast<float>(m_pMainFace->units_per_EM);
    }

    // Characters that lead to the same file share one face. Null is returned if the file cannot be
    // opened, is not scalable or refuses the size; the map entry then stays empty, and a later
    // request tries again.
    FT_Face OpenFaceWith(char32_t character)
    {
        const FontFile file = FindFontFile(*m_pCalls, m_description, character);
        Face& pFace = m_faces[file];
        FT_Face pOpened = nullptr;
        if (!pFace &&
            m_pCalls->FT_New_Face(m_pLibrary.get(), file.m_path.c_str(), file.m_faceIndex, &pOpened) == FT_Err_Ok)
        {
            pFace.reset(pOpened);
            // The size is passed in 64ths, so 12.5 becomes 800. A width of 0 tells FreeType to use
            // the height for both.
            const long size = std::lround(m_description.m_size * kUnitsPerPixel);
            if (!FT_IS_SCALABLE(pOpened) || m_pCalls->FT_Set_Char_Size(pOpened, 0, size, kDotsPerInch, kDotsPerInch))
                pFace.reset();
        }
        return pFace.get();
    }

    /// A character that no font has shows as the main face's placeholder.
    FT_Face FaceFor(char32_t character)
    {
        // Index 0 means that the face lacks the character.
        if (m_pCalls->FT_Get_Char_Index(m_pMainFace, character))
            return m_pMainFace;
        FT_Face pOther = OpenFaceWith(character);
        return pOther && m_pCalls->FT_Get_Char_Index(pOther, character) ? pOther : m_pMainFace;
    }

    const FontLibraries* m_pCalls;
    FontDescription m_description;
    // Must be declared before the faces: members are destroyed in reverse order, and a face has to
    // be released before the library that it came from.
    Library m_pLibrary;
    std::map<FontFile, Face> m_faces;
    // Not owned: it points at a face in m_faces, whose entries are not removed while the font
    // lives.
    FT_Face m_pMainFace = nullptr;
    std::map<std::tuple<char32_t, TextMode, int>, Glyph> m_glyphs;
};

} // namespace

std::unique_ptr<NativeFont> CreateFreeTypeFont(const FontDescription& description)
{
    return std::make_unique<FreeTypeFont>(description);
}

} // namespace UI
