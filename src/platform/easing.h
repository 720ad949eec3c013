// Robert Penner's easing equations, as functions of progress t in [0, 1] returning eased progress.
#pragma once

#include <cmath>

namespace kelvorn {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    BackIn,
    BackOut,
    CircIn,
    CircOut,
    CircOutIn,
};

namespace easing {

inline constexpr double BackOvershoot = 1.70158;

constexpr double linear(double t) {
    return t;
}
constexpr double quadIn(double t) {
    return t * t;
}
constexpr double quadOut(double t) {
    return -t * (t - 2);
}
constexpr double quadInOut(double t) {
    return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1;
}
constexpr double backIn(double t) {
    return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
}
constexpr double backOut(double t) {
    const double u = t - 1;
    return u * u * ((BackOvershoot + 1) * u + BackOvershoot) + 1;
}
inline double circIn(double t) {
    return -(std::sqrt(1 - t * t) - 1);
}
inline double circOut(double t) {
    const double u = t - 1;
    return std::sqrt(1 - u * u);
}
// Fast at both ends, slow in the middle: circular out over the first half, in over the second.
inline double circOutIn(double t) {
    return t < 0.5 ? circOut(2 * t) / 2 : circIn(2 * t - 1) / 2 + 0.5;
}

}  // namespace easing

inline double applyEase(Ease e, double t) {
    switch (e) {
        case Ease::Linear:
            return easing::linear(t);
        case Ease::QuadIn:
            return easing::quadIn(t);
        case Ease::QuadOut:
            return easing::quadOut(t);
        case Ease::QuadInOut:
            return easing::quadInOut(t);
        case Ease::BackIn:
            return easing::backIn(t);
        case Ease::BackOut:
            return easing::backOut(t);
        case Ease::CircIn:
            return easing::circIn(t);
        case Ease::CircOut:
            return easing::circOut(t);
        case Ease::CircOutIn:
            return easing::circOutIn(t);
    }
    return t;
}

}  // namespace kelvorn
