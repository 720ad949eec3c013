#include "paint/painter.h"

#include <cairo.h>

namespace kelvorn::paint {

bool hasPainter(std::string_view) { return false; }

}  // namespace kelvorn::paint
