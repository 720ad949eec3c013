// The game's icon: the player's anthill, drawn by the same painter as on the battlefield. The
// window shows it (SDL_SetWindowIcon), and the build exports it as the PNG and SVG icons that the
// desktop menu and the package use, so every one is the same picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvorn::paint {

// The icon's name in the desktop's icon theme, the desktop entry and the metainfo.
inline constexpr std::string_view GameIconName = "org.kelvorn.Kelvorn";

// The icon at size × size pixels: 0xAARRGGBB with straight (not premultiplied) alpha, rows top
// to bottom, transparent round the anthill. Throws std::invalid_argument for a size below 1 or
// above 4096.
std::vector<std::uint32_t> gameIconPixels(int size);

// The icon at size × size pixels written to `file` as PNG; the same picture as
// gameIconPixels(size). Throws std::runtime_error with the reason when it cannot be written.
void writeGameIconPng(const std::string& file, int size);

// The icon as scalable vector graphics of size × size pixels, written by cairo's SVG surface.
// Throws std::runtime_error with the reason when it cannot be written.
void writeGameIconSvg(const std::string& file, int size);

}  // namespace kelvorn::paint
