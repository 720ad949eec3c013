// The page paths reported to the analytics tracker.
#pragma once

#include <string>
#include <string_view>

namespace kelvorn {

class Tracking {
public:
    Tracking() = delete;

    static constexpr std::string_view PAGEVIEW_LEVEL = "/level";
    static constexpr std::string_view PAGEVIEW_LEVEL_COMPLETED = "/level_completed";
    static constexpr std::string_view PAGEVIEW_LEVEL_FAILED = "/level_failed";
    static constexpr std::string_view PAGEVIEW_GAME_COMPLETED = "/game_completed";

    // A level's page path: the base path, "№" and the level index in decimal ("/level№3").
    static std::string levelPath(std::string_view base, unsigned index) {
        std::string path(base);
        path += "\u2116";
        path += std::to_string(index);
        return path;
    }
};

}  // namespace kelvorn
