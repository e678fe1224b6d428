/*
 * The installed font file is found through fontconfig and then measured and drawn through
 * HarfBuzz. Results in font units are divided by the units per em, so callers never see the font's
 * own scale. Each C resource is held by a smart pointer with its library's release function.
 */
#include "assets/Typeface.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <array>

namespace assets {
namespace {

template <class T>
auto own(T* resource, void (*release)(T*)) {
    return std::unique_ptr<T, void (*)(T*)>(resource, release);
}

// Listing returns only fonts that match the family and style, whereas fontconfig's matching would
// offer the nearest substitute. A missing typeface is therefore an error and not a different look.
Path locate(const char* family, const char* style) {
    const auto pattern =
        own(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_STYLE, FcTypeString, style, nullptr),
            FcPatternDestroy);
    const auto wanted = own(FcObjectSetBuild(FC_FILE, nullptr), FcObjectSetDestroy);
    const auto found = own(FcFontList(nullptr, pattern.get(), wanted.get()), FcFontSetDestroy);
    FcChar8* file = nullptr;
    if (!found || found->nfont == 0 || FcPatternGetString(found->fonts[0], FC_FILE, 0, &file) != FcResultMatch)
        throw std::runtime_error(fmt::format("the typeface {} {} is not installed", family, style));
    // The string belongs to the font set, so it is copied into the path before the set is
    // released.
    return reinterpret_cast<const char*>(file);
}

// Here `across` and `down` are sizes of one font unit, not of an em as callers give them.
struct Pen {
    Typeface::Placement placement;
    std::string path;
};

/// One step of an outline, in the form of a HarfBuzz drawing callback.
template <char Command, class... Coordinates>
struct Step {
    // Coordinates come in x, y pairs, and y is subtracted because fonts count upwards and SVG
    // downwards. With an origin of 10, 30 and 0.02 a unit, the point 500, 700 becomes 20, 16.
    // Closing a contour has no coordinates and writes just its letter.
    static void draw(hb_draw_funcs_t*, void* data, hb_draw_state_t*, Coordinates... coordinates, void*) {
        auto& [at, path] = *static_cast<Pen*>(data);
        const std::vector<float> xy{coordinates...};
        path += Command;
        for (std::size_t i = 0; i < xy.size(); i += 2)
            path += fmt::format("{:.3f} {:.3f} ", at.x + xy[i] * at.across, at.y - xy[i + 1] * at.down);
    }
};

} // namespace

Typeface::Typeface() : path(locate(Family, Style)) {
    const auto blob = own(hb_blob_create_from_file(path.c_str()), hb_blob_destroy);
    const auto face = own(hb_face_create(blob.get(), 0), hb_face_destroy);
    // The font keeps its own reference to the face, and the face to the blob, so the local owners
    // may let go at the end.
    font = own(hb_font_create(face.get()), hb_font_destroy);
    em = hb_face_get_upem(face.get());
}

hb_codepoint_t Typeface::glyph(char32_t character) const {
    // Stays 0, the glyph for missing characters, when the font lacks this one; has() depends on
    // that.
    hb_codepoint_t found = 0;
    hb_font_get_nominal_glyph(font.get(), character, &found);
    return found;
}

double Typeface::capitalHeight() const {
    hb_glyph_extents_t extents{};
    // H stands flat on the baseline, so the top of its box is the height of the capitals.
    hb_font_get_glyph_extents(font.get(), glyph('H'), &extents);
    return extents.y_bearing / em;
}

double Typeface::advance(char32_t character) const {
    return hb_font_get_glyph_h_advance(font.get(), glyph(character)) / em;
}

// Shapes the two characters together and compares the first one's advance with its advance alone:
// 0.47 against 0.5 gives -0.03, which draws them closer.
double Typeface::kerning(char32_t first, char32_t second) const {
    const std::array<hb_codepoint_t, 2> pair{first, second};
    const auto buffer = own(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_codepoints(buffer.get(), pair.data(), pair.size(), 0, pair.size());
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
    hb_shape(font.get(), buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    // After a ligature or an exchanged first glyph, the difference would compare different shapes,
    // so it counts as no kerning.
    const bool substituted = count != 2 || hb_buffer_get_glyph_infos(buffer.get(), nullptr)->codepoint != glyph(first);
    return substituted ? 0 : positions[0].x_advance / em - advance(first);
}

std::string Typeface::outline(char32_t character, Placement placement) const {
    const auto steps = own(hb_draw_funcs_create(), hb_draw_funcs_destroy);
    hb_draw_funcs_set_move_to_func(steps.get(), Step<'M', float, float>::draw, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(steps.get(), Step<'L', float, float>::draw, nullptr, nullptr);
    // No callback is set for quadratic curves, because HarfBuzz then passes them on as cubic ones.
    hb_draw_funcs_set_cubic_to_func(steps.get(), Step<'C', float, float, float, float, float, float>::draw, nullptr,
                                    nullptr);
    hb_draw_funcs_set_close_path_func(steps.get(), Step<'Z'>::draw, nullptr, nullptr);
    // Dividing by the em here lets the callbacks multiply raw font units directly.
    Pen pen{{placement.x, placement.y, placement.across / em, placement.down / em}, {}};
    hb_font_get_glyph_shape(font.get(), glyph(character), steps.get(), &pen);
    // The face's zero has a dot as its last contour, which makes it an eight at the size most text is drawn.
    if (character == '0')
        pen.path.erase(pen.path.rfind('M'));
    return pen.path;
}

} // namespace assets

/// Read by the leak sanitizer: fontconfig, which librsvg starts, keeps its configuration until the process ends.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer looks for this name
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}
