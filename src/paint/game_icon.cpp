#include "paint/game_icon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <stdexcept>

#include "paint/painter_groups.h"

namespace kelvorn::paint {

namespace {

constexpr int MaxSize = 4096;
// The anthill with its banner and shadow spans x -36..36 and y -42..30 round its registration
// point; the icon centres that box and leaves a thin margin.
constexpr double ArtCentreY = -6;
constexpr double ArtSpan = 72;
constexpr double Fill = 0.94;

void checkSize(int size) {
    if (size < 1 || size > MaxSize) {
        throw std::invalid_argument("icon size " + std::to_string(size) + " is not from 1 to " +
                                    std::to_string(MaxSize));
    }
}

// Draws the icon into a size × size area of `cr` whose origin is its top left corner.
void drawIcon(cairo_t* cr, int size) {
    cairo_save(cr);
    cairo_translate(cr, size / 2.0, size / 2.0);
    const double scale = size * Fill / ArtSpan;
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, 0, -ArtCentreY);
    drawPlayerAnthill(cr);
    cairo_restore(cr);
}

void throwOnError(cairo_status_t status, const std::string& file) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write '" + file + "': " + cairo_status_to_string(status));
    }
}

// The icon drawn into a new image surface; the caller destroys it.
cairo_surface_t* iconSurface(int size) {
    checkSize(size);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, size);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace

std::vector<std::uint32_t> gameIconPixels(int size) {
    cairo_surface_t* surface = iconSurface(size);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < size; ++x) {
            // cairo keeps colours premultiplied by alpha; the window system wants them straight.
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 0) {
                pixels.push_back(0);
                continue;
            }
            auto straight = [a](std::uint32_t c) { return (c * 255 + a / 2) / a; };
            pixels.push_back(a << 24 | straight((p >> 16) & 0xFF) << 16 |
                             straight((p >> 8) & 0xFF) << 8 | straight(p & 0xFF));
        }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

void writeGameIconPng(const std::string& file, int size) {
    cairo_surface_t* surface = iconSurface(size);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    throwOnError(status, file);
}

void writeGameIconSvg(const std::string& file, int size) {
    checkSize(size);
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), size, size);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, size);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    throwOnError(status, file);
}

}  // namespace kelvorn::paint
