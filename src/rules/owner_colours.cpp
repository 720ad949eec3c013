#include "rules/owner_colours.h"

#include <cctype>
#include <cstdio>

namespace kelvorn {

std::string_view paletteName(Palette palette) {
    return palette == Palette::ColourBlind ? "colour-blind" : "standard";
}

std::optional<Palette> paletteFromName(std::string_view name) {
    auto same = [name](std::string_view word) {
        if (name.size() != word.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(name[i])) != word[i]) return false;
        }
        return true;
    };
    if (same("standard")) return Palette::Standard;
    // Both spellings, with or without the hyphen.
    for (std::string_view word : {"colour-blind", "colourblind", "color-blind", "colorblind"}) {
        if (same(word)) return Palette::ColourBlind;
    }
    return std::nullopt;
}

const std::array<OwnerColours, OwnerCount>& ownerColours(Palette palette) {
    static constexpr std::array<OwnerColours, OwnerCount> Standard{{
        {0xEC6E24, 0xFFB468, 0x8A300C},
        {0xB5AA94, 0xE4DCCB, 0x6A6152},
        {0x46B23A, 0xA8E68E, 0x1E5E1A},
        {0x3A7EDA, 0xA2C8F6, 0x1A3C7C},
    }};
    // Found by search under the distance rule above, starting from the standard colours: the
    // neutral turns a dark taupe and the green a light mint, so that the two differ from the
    // orange in lightness where red-green blindness takes their hue away; the blue is deepened
    // so that it stays apart from the mint under tritanopia. The smallest distance is 44.8.
    static constexpr std::array<OwnerColours, OwnerCount> ColourBlind{{
        {0xEC6E24, 0xFFB468, 0x8A300C},
        {0x594C4C, 0xACA5A5, 0x2C2626},
        {0x6DFFB6, 0xB6FFDB, 0x36805B},
        {0x1378E3, 0x89BCF1, 0x0A3C72},
    }};
    return palette == Palette::ColourBlind ? ColourBlind : Standard;
}

std::string colourText(std::uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return buf;
}

}  // namespace kelvorn
