/*
 * Turns text into glyph outlines on a cairo path, using Inter files opened through FreeType.
 * Measuring and tracing both go through Scale and SetLine, so a width measured first matches the
 * letters traced later. The faces are opened once and shared by later calls, while a scaled font
 * is made for each call and freed at its end.
 */
#include "Lettering.h"

#include <cairo-ft.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Skin
{
namespace
{

using ScaledFont = std::unique_ptr<cairo_scaled_font_t, decltype(&cairo_scaled_font_destroy)>;

// Opened by file, not by family, so that the builder's font settings cannot change the artwork.
cairo_font_face_t* OpenFace(const std::string& cut)
{
    static FT_Library library = nullptr;
    if (library == nullptr && FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType does not start");

    const std::string path = FRACTAVO_INTER_FOLDER "/Inter-" + cut + ".otf";
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot read " + path);
    return cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_FORCE_AUTOHINT);
}

ScaledFont Scale(const Font& font)
{
    // Opened at the first call, in the order of Weight, whose value is the index below. A new
    // weight needs its file at the same place in this list.
    static const std::array faces{OpenFace("Regular"), OpenFace("Medium"), OpenFace("SemiBold"), OpenFace("Bold")};

    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, font.size, font.size);
    cairo_matrix_init_identity(&identity);

    const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        cairo_font_options_create(), cairo_font_options_destroy);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    // Unrounded advances let letters sit between pixels.
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);

    cairo_font_face_t* pFace = faces.at(static_cast<std::size_t>(font.weight));
    return {cairo_scaled_font_create(pFace, &size, &identity, options.get()), cairo_scaled_font_destroy};
}

struct Line
{
    std::vector<cairo_glyph_t> glyphs;
    double width = 0;
};

// Walks a pen along the baseline: a glyph is placed at the pen, then its advance is added.
// Tracking goes between letters only, so three advances of 6 with 0.7 tracking give 19.4, and
// empty text gives 0.
Line SetLine(cairo_scaled_font_t* pFont, std::string_view text, Point baseline, double tracking)
{
    Line line;
    for (const char letter : text)
    {
        // Takes each char as a whole character code, which holds for ASCII.
        const FT_UInt index = FT_Get_Char_Index(cairo_ft_scaled_font_lock_face(pFont), static_cast<FT_ULong>(letter));
        cairo_ft_scaled_font_unlock_face(pFont);

        if (!line.glyphs.empty())
            line.width += tracking;
        line.glyphs.push_back({index, baseline.x + line.width, baseline.y});

        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(pFont, &line.glyphs.back(), 1, &extents);
        line.width += extents.x_advance;
    }
    return line;
}

} // namespace

double TextWidth(std::string_view text, const Font& font)
{
    return SetLine(Scale(font).get(), text, {}, font.tracking).width;
}

void TraceText(cairo_t* pCairo, std::string_view text, Point baseline, const Font& font)
{
    const ScaledFont scaled = Scale(font);
    const Line line = SetLine(scaled.get(), text, baseline, font.tracking);
    cairo_set_scaled_font(pCairo, scaled.get());
    cairo_glyph_path(pCairo, line.glyphs.data(), static_cast<int>(line.glyphs.size()));
}

} // namespace Skin
