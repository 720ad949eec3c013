// The owners' colours in the two palettes the player can choose. The standard palette is the
// game's own look: the player's orange, a grey-beige for nobody's hills, the first opponent's
// green and the second's blue. The colour-blind palette keeps the player's orange and picks the
// other three so that every two owners stay far apart (CIE76 distance of at least 40 in CIELAB)
// for normal vision and for deuteranopia, protanopia and tritanopia alike; the opponents still
// lean green and blue. The painters draw from these tables and the console reports them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvorn {

enum class Palette { Standard, ColourBlind };

// The palettes' names, as the settings file and the console write them.
std::string_view paletteName(Palette palette);
std::optional<Palette> paletteFromName(std::string_view name);

// Owners in the order of the owner art's frames: us, neutral, enemy1, enemy2.
inline constexpr std::size_t OwnerCount = 4;
inline constexpr std::array<std::string_view, OwnerCount> OwnerNames{"us", "neutral", "enemy1",
                                                                     "enemy2"};

// An owner's colours as 0xRRGGBB: `main` is the colour an owner is drawn in (rings, banners,
// units); `light` and `dark` shade it.
struct OwnerColours {
    std::uint32_t main, light, dark;
};
const std::array<OwnerColours, OwnerCount>& ownerColours(Palette palette);

// "#rrggbb".
std::string colourText(std::uint32_t rgb);

}  // namespace kelvorn
