/*
 * Logs each page path before the base class stores it.
 */
#include "platform/tracker.h"

#include <string>

namespace kelvorn {

void LogTracker::trackPageview(std::string_view path) {
    std::string text = "page: ";
    text += path;
    log_.line(text);
    // Unqualified, this call would recurse endlessly.
    RecordingTracker::trackPageview(path);
}

}  // namespace kelvorn
