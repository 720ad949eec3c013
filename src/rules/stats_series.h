// A battle's series as the stats panel's pictures carry them: the sample times and one row of
// values per owner, written as a short text (the graph's and the band's text field), so that a
// picture is a function of its text. Long battles are thinned to at most `MaxPoints` samples.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/battle_events.h"

namespace kelvorn {

struct StatsSeries {
    std::vector<double> seconds;
    // Indexed by OwnerId; each as long as `seconds`.
    std::array<std::vector<double>, OwnerIds> values;
};

// The most samples a picture draws: about one per pixel of the graph.
inline constexpr std::size_t MaxSeriesPoints = 480;

// "s 0 1 2\nus 5 6 7\nneutral ...\nenemy1 ...\nenemy2 ...": six significant digits, the samples
// thinned evenly to MaxSeriesPoints (the first and the last always kept).
std::string seriesText(const StatsSeries& series);
// Reads it back; nothing when the text is not one (rows of different lengths, junk).
std::optional<StatsSeries> parseSeries(std::string_view text);

}  // namespace kelvorn
