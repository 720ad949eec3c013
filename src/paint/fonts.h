// The two faces the game writes in: DejaVu Sans for body text, and a bold display face for
// titles and counts. The display face is looked up once through fontconfig; when it is not
// installed, the body face stands in, so a missing font never stops the drawing.
#pragma once

#include <cairo.h>

#include <string>

namespace kelvorn::paint {

enum class Face { Body, Display };

// The family cairo is asked for: the display family when fontconfig has it, else the body's.
const std::string& familyOf(Face face);
// Whether the display family was found (false: titles fall back to the body face).
bool displayFaceInstalled();
// Selects the face in `cr` at `size` pixels.
void selectFace(cairo_t* cr, Face face, bool bold, double size);

}  // namespace kelvorn::paint
