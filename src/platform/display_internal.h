// What the display tree's files share: the way from a clip up to the root of its tree.
#pragma once

#include "platform/display.h"

namespace kelvorn::detail {

inline const Clip* rootOf(const Clip* c) {
    while (c->parent()) c = c->parent();
    return c;
}

}  // namespace kelvorn::detail
