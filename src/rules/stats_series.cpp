/*
 * Turns a battle's samples into text and back. Writing picks one list of sample indices and uses
 * it for the time row and every owner's row, so the columns stay aligned after thinning. Reading
 * takes the rows in any order and compares their lengths only once the whole text has been read.
 */
#include "rules/stats_series.h"

#include <charconv>
#include <cstdio>

namespace kelvorn {

namespace {

// Values missing at the end of a short row are written as 0, so each row gets as many numbers as
// `picked` has; parseSeries refuses rows of unequal length.
void writeRow(std::string& out, std::string_view name, const std::vector<double>& values,
              const std::vector<std::size_t>& picked) {
    out += name;
    for (const std::size_t i : picked) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " %.6g", i < values.size() ? values[i] : 0.0);
        out += buf;
    }
    out += '\n';
}

// The samples drawn: all of them, or MaxSeriesPoints spread evenly from the first to the last.
std::vector<std::size_t> pick(std::size_t count) {
    std::vector<std::size_t> picked;
    if (count <= MaxSeriesPoints) {
        for (std::size_t i = 0; i < count; ++i) picked.push_back(i);
        return picked;
    }
    for (std::size_t k = 0; k < MaxSeriesPoints; ++k) {
        // Integer division rounds down: with 481 samples, k = 1 gives 480 / 479 = 1, k = 478 gives
        // 478 and k = 479 gives 480, so only index 479 is left out.
        picked.push_back(k * (count - 1) / (MaxSeriesPoints - 1));
    }
    return picked;
}

// Blank text gives an empty list, not a failure, so a row holding just its name stands for zero
// samples.
std::optional<std::vector<double>> readNumbers(std::string_view text) {
    std::vector<double> out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        double v = 0;
        const auto res = std::from_chars(text.data() + at, text.data() + text.size(), v);
        if (res.ec != std::errc{}) return std::nullopt;
        out.push_back(v);
        at = static_cast<std::size_t>(res.ptr - text.data());
    }
    return out;
}

}  // namespace

std::string seriesText(const StatsSeries& series) {
    const std::vector<std::size_t> picked = pick(series.seconds.size());
    std::string out;
    writeRow(out, "s", series.seconds, picked);
    for (std::size_t o = 0; o < OwnerIds; ++o) {
        writeRow(out, ownerIdName(static_cast<OwnerId>(o)), series.values[o], picked);
    }
    return out;
}

std::optional<StatsSeries> parseSeries(std::string_view text) {
    StatsSeries s;
    bool haveSeconds = false;
    std::array<bool, OwnerIds> have{};
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        const std::string_view name = line.substr(0, space);
        const auto numbers =
            readNumbers(space == std::string_view::npos ? std::string_view{} : line.substr(space));
        if (!numbers) return std::nullopt;
        if (name == "s") {
            s.seconds = *numbers;
            haveSeconds = true;
        } else if (const auto who = ownerIdFromName(name)) {
            s.values[indexOf(*who)] = *numbers;
            have[indexOf(*who)] = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveSeconds) return std::nullopt;
    for (std::size_t o = 0; o < OwnerIds; ++o) {
        // An owner without a row counts as 0 throughout; a row that is present but of another
        // length refuses the whole text.
        if (!have[o]) s.values[o].assign(s.seconds.size(), 0);
        if (s.values[o].size() != s.seconds.size()) return std::nullopt;
    }
    return s;
}

}  // namespace kelvorn
