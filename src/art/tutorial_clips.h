// The tutorial clips of levels 0 to 4: a message window with its OK button, shading layers that
// darken the level around the place of a step, and arrows that point at a base or a HUD button.
// The clips carry no rules; the episode's tutorials show, hide and wire their parts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace kelvorn {

// A place that a shading layer leaves clear: a soft circle around (x, y) in level coordinates.
struct ShadeHole {
    double x = 0;
    double y = 0;
    double r = 0;
};

// A shading layer of a tutorial clip. Its child "shade" is the dark overlay over the whole level
// (its holes written in its text, where the painter reads them); a layer may also hold an arrow.
class TutorialShade : public Clip {
public:
    using Clip::Clip;
    // Makes the layer and everything in it transparent to the pointer, so that presses reach the
    // bases and HUD buttons beneath it.
    void init();
};

namespace art {

// The holes of a shade as its text ("x y r;x y r"), and back. Unreadable entries are skipped.
std::string encodeShadeHoles(const std::vector<ShadeHole>& holes);
std::vector<ShadeHole> decodeShadeHoles(std::string_view text);

// The level (stage) position of a HUD control by name, from the HUD's layout: the battle builds
// its HUD from that layout and centres it on the stage, and nothing moves its controls.
Point hudControlPoint(std::string_view control);

// Size of the shade overlay: the whole level.
inline constexpr double ShadeWidth = 800;
inline constexpr double ShadeHeight = 600;
// Frames of the arrows' bobbing loop.
inline constexpr int ArrowFrames = 24;

}  // namespace art

}  // namespace kelvorn
