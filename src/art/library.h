// The art library: every named clip of the game, built in code. A builder makes the clip's
// structure (named parts, frames, labels, frame scripts, hit areas, positions) and gives each part
// the art name by which the renderer's painters draw it. The headless game builds exactly the same
// clips and never draws them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace kelvorn::art {

using Builder = std::function<ClipPtr()>;

// Registers the builder of a named clip; a later registration of the same name replaces it.
void registerClip(std::string name, Builder builder);
// Builds a new instance of the named clip. Unknown names give a plain empty clip of that name,
// so a missing piece of art never stops the game; `known` tells them apart.
ClipPtr create(std::string_view name);
bool known(std::string_view name);
std::vector<std::string> names();

// Small helpers for builders.
ClipPtr textField(std::string name, std::string text, double x, double y, double w, double h,
                  std::string art = "text");
ClipPtr placed(ClipPtr parent, ClipPtr child, double x, double y);

}  // namespace kelvorn::art
