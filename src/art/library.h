// The art library: every named clip of the game, built in code. A builder makes the clip's
// structure (named parts, frames, labels, frame scripts, hit areas, positions) and gives each part
// the art name by which the renderer's painters draw it. The headless game builds exactly the same
// clips and never draws them.
//
// Builders fill a clip they are handed, so a clip class with behaviour of its own (a unit, the
// HUD, a level scene) is created as that class and then built by name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace kelvorn::art {

using Builder = std::function<void(Clip&)>;

// Registers the builder of a named clip; a later registration of the same name replaces it.
void registerClip(std::string name, Builder builder);
bool known(std::string_view name);
std::vector<std::string> names();

// Builds the named clip into `clip`: sets its art name to `name` (builders may change it) and
// runs the builder. Unknown names leave the clip plain, so a missing piece of art never stops
// the game.
void buildInto(std::string_view name, Clip& clip);

// A new clip of class T built by name.
template <class T = Clip, class... Args>
std::shared_ptr<T> create(std::string_view name, Args&&... args) {
    auto clip = std::make_shared<T>(std::forward<Args>(args)...);
    buildInto(name, *clip);
    return clip;
}

// Small helpers for builders.
// A text field: positioned at (x, y), its text drawn inside (0, 0, w, h); it takes no pointer.
ClipPtr textField(std::string name, std::string text, double x, double y, double w, double h,
                  TextStyle style = {});
// The same in the display face, for titles and counts.
ClipPtr displayField(std::string name, std::string text, double x, double y, double w, double h,
                     TextStyle style = {});
// A named part: a new clip with that name and art, placed at (x, y) inside `parent`.
ClipPtr part(Clip& parent, std::string name, std::string artName, double x, double y,
             int totalFrames = 1);
// Adds `child` to `parent` at (x, y) and returns it.
ClipPtr placed(Clip& parent, ClipPtr child, double x, double y);
// Makes every frame of the clip stop the clip (the usual state of a look with several frames).
void stopOnEveryFrame(Clip& clip);
// The box of the clip's own picture, in its coordinates: top-left corner and size.
void setBounds(Clip& c, double x, double y, double w, double h);
// A text style of this size, weight, alignment and colour.
TextStyle textStyle(double size, bool bold, TextStyle::Align align,
                    std::uint32_t color = TextStyle{}.color);

}  // namespace kelvorn::art
