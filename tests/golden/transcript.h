// Transcripts of console sessions: the commands given and the replies they got, kept as files so
// that a later build can play the same commands and be held to the same replies, field for field
// and number for number. A reply may gain fields (the console adds fields freely); a recorded
// field may not change or go missing.
//
// The file holds one command a line ("> LINE"), followed by its reply ("< JSON") where the reply is
// held; a command without a reply line is played but not checked. Lines starting with '#' are
// comments.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "console/json.h"

namespace kelvorn::golden {

struct Entry {
    std::string command;
    std::optional<std::string> reply;  // the held reply, as recorded
};

struct Transcript {
    std::uint64_t seed = 1;
    bool skipIntro = false;
    std::vector<Entry> entries;
};

// Reads a transcript; the header "# seed N" and "# skip-intro" lines set the game it needs.
Transcript read(std::istream& in);
void write(std::ostream& out, const Transcript& t, const std::string& title);

// Empty when `actual` holds every field of `expected` with the same value (objects may have more
// fields; arrays must have the same length, element by element; numbers must be equal exactly);
// else the path of the first difference and both values.
std::string difference(const Json& expected, const Json& actual, const std::string& path = "");

}  // namespace kelvorn::golden
