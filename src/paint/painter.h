// Painters draw clips with cairo, keyed by the art names the layout code gives its clips.
#pragma once

#include <string_view>

namespace kelvorn::paint {

// True when a painter for this art name exists.
bool hasPainter(std::string_view art);

}  // namespace kelvorn::paint
