/*
 * Formats log lines, keeps each in memory and echoes it to standard error if asked; a warning is
 * an ordinary line with a prefix.
 */
#include "platform/log.h"

#include <cstdio>
#include <string>

namespace kelvorn {

void Log::line(std::string_view text) {
    if (toStderr_) {
        std::string out = "kelvorn: ";
        out += text;
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stderr);
        std::fflush(stderr);
    }
    lines_.emplace_back(text);
}

void Log::warn(std::string_view text) {
    std::string marked = "warning: ";
    marked += text;
    line(marked);
}

std::vector<std::string> Log::take() {
    // Nothing is erased: `taken_` only marks where the next call starts.
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_),
                                 lines_.end());
    taken_ = lines_.size();
    return out;
}

}  // namespace kelvorn
