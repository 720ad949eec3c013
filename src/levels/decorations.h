// Where the level art puts its decorations and floating props, in scene coordinates (800 x 600).
// The level code places the clips here and the painters draw the matching scenery (water under
// the glitter, the stream the ant swims along), so both read the same numbers.
#pragma once

#include <array>
#include <string_view>

#include "platform/display.h"

namespace kelvorn::decor {

// A named stretch of a level's art: top-left corner and size.
struct Area {
    std::string_view name;
    double x, y, w, h;
};

// Level 11 (registry index 11): the lake between the western bases and base8, crossed by the
// bridge pnt1 - pnt2 - pnt3 (y about 350). The glitter clip `L11_woter_glisti` stands at the
// area's top-left corner and spreads its sparkles over the area.
inline constexpr int WaterLevelIndex = 11;
inline constexpr Area Level11Water{"L11_woter_glisti", 340, 200, 180, 370};

// Level 5 (registry index 5): the apple's four spots, the first of them its place in the layout,
// and the ant's stream.
inline constexpr int FloatingPropsLevelIndex = 5;
inline constexpr std::array<Point, 4> AppleSpots{Point{372, 163}, Point{144, 124}, Point{105, 276},
                                                 Point{30, 85}};
// The ant's place in the layout, where its first swim begins; every later swim begins at
// `AntRestart`. Each swim passes `AntSwimPoints` in order and ends on the last.
inline constexpr Point AntStart{40, 360};
inline constexpr Point AntRestart{-32, 345};
inline constexpr std::array<Point, 5> AntSwimPoints{
    Point{166, 420}, Point{300, 450}, Point{550, 430}, Point{710, 321}, Point{850, 321}};

// The money animation of a mine stands at this offset from the mine's centre (upper right of the
// anthill, clear of its count), kept at least `MineAnimMargin` inside the stage.
inline constexpr Point MineAnimOffset{30, -30};
inline constexpr double MineAnimMargin = 14;
// Mines of levels from this index on carry the animation.
inline constexpr int MineAnimFirstLevel = 5;

}  // namespace kelvorn::decor
