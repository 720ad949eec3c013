// Clips whose timeline tells whoever made them that something happened. The maker hands the
// callback in when it creates the clip, so the art knows nothing of the level it serves. Made by
// name through the library instead, they play the same frames and call nobody.
#pragma once

#include <functional>

#include "platform/display.h"

namespace kelvorn::art {

// Level 5's floating apple ("l5_swim_object2", level_clips.cpp): frame 1 floating, 2 shaking
// (back to 1), 3 leaving; `onLeft` runs with the apple once its leaving animation has ended.
ClipPtr makeApple(std::function<void(Clip& apple)> onLeft);

}  // namespace kelvorn::art
