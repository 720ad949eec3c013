// Small pieces shared by the ability files: glow looks, the button fade after use, and the random
// spread of thrown ants and carriers.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/display.h"
#include "platform/tween.h"

namespace kelvorn::abilityfx {

// Time for a button's armed glow to come or go.
inline constexpr double ButtonGlowTime = 0.1;

inline ClipPtr sharedOf(Clip* clip) {
    return clip != nullptr ? clip->weak_from_this().lock() : nullptr;
}

inline GlowFilter glowOf(std::uint32_t color, double alpha, double blur, double strength,
                         int quality) {
    GlowFilter g;
    g.color = color;
    g.alpha = alpha;
    g.blurX = blur;
    g.blurY = blur;
    g.strength = strength;
    g.quality = quality;
    return g;
}

// Takes a button's glow to alpha 0 (keeping its colour, and its blur unless one is given).
inline void fadeButtonGlow(Tweener& tweens, Clip* button, std::optional<double> blur = {}) {
    ClipPtr target = sharedOf(button);
    if (!target) return;
    GlowFilter g = target->glow;
    g.alpha = 0;
    if (blur) {
        g.blurX = *blur;
        g.blurY = *blur;
    }
    tweens.glowTo(target, ButtonGlowTime, g);
}

}  // namespace kelvorn::abilityfx
