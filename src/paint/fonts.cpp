#include "paint/fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kelvorn::paint {

namespace {

// Debian's fonts-league-spartan: a geometric sans whose bold stays open and even at 14 px.
constexpr std::string_view DisplayFamily = "League Spartan";
constexpr std::string_view BodyFamily = "DejaVu Sans";

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Asks fontconfig for the family in bold; true when the best match really is that family, not
// a substitute.
bool fontconfigHas(std::string_view family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return false;
    bool found = false;
    const std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    if (pattern != nullptr) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match != nullptr) {
            FcChar8* got = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch && got != nullptr) {
                found = sameName(reinterpret_cast<const char*>(got), family);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}

struct Families {
    bool displayFound;
    std::string body;
    std::string display;
};

// Looked up once: which fonts are installed does not change while the game runs.
const Families& families() {
    static const Families f = [] {
        const bool found = fontconfigHas(DisplayFamily);
        return Families{found, std::string(BodyFamily),
                        std::string(found ? DisplayFamily : BodyFamily)};
    }();
    return f;
}

}  // namespace

const std::string& familyOf(Face face) {
    return face == Face::Display ? families().display : families().body;
}

bool displayFaceInstalled() {
    return families().displayFound;
}

void selectFace(cairo_t* cr, Face face, bool bold, double size) {
    cairo_select_font_face(cr, familyOf(face).c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

}  // namespace kelvorn::paint
