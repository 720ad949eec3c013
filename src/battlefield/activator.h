// A named clickable area of a level (the floating props of a level, say). Clicks run its action
// only while the level has started (`levelStarted`).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"

namespace kelvorn {

class Episode;

struct ActivatorOptions {
    std::optional<std::string> mode;  // "once" or anything else ("ever")
    std::string type;
    std::function<void()> onClick;
};

class Activator {
public:
    static constexpr std::string_view MODE_ONCE = "once";
    static constexpr std::string_view MODE_EVER = "ever";

    // Binds to `episode`, the level that registers it (none: clicks never act). Throws
    // GameError on an empty name or a missing area.
    Activator(std::string name, ClipPtr area, std::optional<ActivatorOptions> options,
              Episode* episode);
    ~Activator();
    Activator(const Activator&) = delete;
    Activator& operator=(const Activator&) = delete;

    std::string activatorName;
    ClipPtr area;
    std::string mode;
    std::string type;
    std::function<void()> onClick;
    Episode* episode = nullptr;

    // Turns the hand cursor off and stops listening for clicks.
    void remove();

private:
    ListenerId clickListener_ = 0;
};

}  // namespace kelvorn
