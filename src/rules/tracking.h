// The analytics vocabulary: every text the page tracker may receive, in one table. The texts
// fall in three groups, categories, actions and page paths; each value is its constant's name
// after the group's prefix, in lower case, and page paths begin with "/". The game sends four of
// the page paths, three of them with the level's index appended; nothing sends the others, which
// complete the vocabulary that the tracker's reports are read with.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kelvorn {

enum class TrackingGroup { Category, Action, Page };

// How the game sends a text: never, as it stands, or followed by "№" and a level index.
enum class TrackingUse { Unsent, Sent, SentWithLevel };

struct TrackingText {
    TrackingGroup group;
    std::string_view constant;  // the vocabulary's name: "PAGEVIEW_LEVEL"
    std::string_view value;     // the text the tracker receives: "/level"
    TrackingUse use;
};

namespace trackingtable {

using enum TrackingGroup;
using enum TrackingUse;

inline constexpr auto Vocabulary = std::to_array<TrackingText>({
    {Category, "CATEGORY_MAIN", "main", Unsent},
    {Category, "CATEGORY_COMMON", "common", Unsent},
    {Category, "CATEGORY_CLICKS", "clicks", Unsent},
    {Category, "CATEGORY_GAME", "game", Unsent},
    {Category, "CATEGORY_GAMEPLAY", "gameplay", Unsent},
    {Action, "ACTION_LAUNCH", "launch", Unsent},
    {Action, "ACTION_VIEW", "view", Unsent},
    {Action, "ACTION_MUTE", "mute", Unsent},
    {Action, "ACTION_UNMUTE", "unmute", Unsent},
    {Action, "ACTION_AD", "ad", Unsent},
    {Action, "ACTION_PLAY_GAME", "play_game", Unsent},
    {Action, "ACTION_MORE_GAMES", "more_games", Unsent},
    {Action, "ACTION_CREDITS", "credits", Unsent},
    {Action, "ACTION_GUIDE", "guide", Unsent},
    {Action, "ACTION_REPLAY_INTRO", "replay_intro", Unsent},
    {Action, "ACTION_BACK_TO_MENU", "back_to_menu", Unsent},
    {Action, "ACTION_BACK_TO_MAP", "back_to_map", Unsent},
    {Action, "ACTION_WALKTHROUGH", "walkthrough", Unsent},
    {Action, "ACTION_ACHIEVEMENTS", "achievements", Unsent},
    {Action, "ACTION_LOGO", "logo", Unsent},
    {Action, "ACTION_SPLASH_SCREEN", "splash_screen", Unsent},
    {Action, "ACTION_NEXT_LEVEL", "next_level", Unsent},
    {Action, "ACTION_RESTART_LEVEL", "restart_level", Unsent},
    {Action, "ACTION_REPLAY_LEVEL", "replay_level", Unsent},
    {Action, "ACTION_RETRY_LEVEL", "retry_level", Unsent},
    {Action, "ACTION_SKIP_TUTORIAL", "skip_tutorial", Unsent},
    {Action, "ACTION_CONTINUE_LEVEL", "continue_level", Unsent},
    {Action, "ACTION_DONE_LEVEL", "done_level", Unsent},
    {Action, "ACTION_ACHIEVEMENT_CARD", "achievement_card", Unsent},
    {Action, "ACTION_RESUME_LEVEL", "resume_level", Unsent},
    {Action, "ACTION_SKIP_INTRO", "skip_intro", Unsent},
    {Action, "ACTION_RESUME_LEVEL_CLICK", "resume_level_click", Unsent},
    {Action, "ACTION_STARS_CLICK", "stars_click", Unsent},
    {Action, "ACTION_IMAGE_CLICK", "image_click", Unsent},
    {Action, "ACTION_SOUND", "sound", Unsent},
    {Action, "ACTION_PAUSE", "pause", Unsent},
    {Action, "ACTION_RESUME", "resume", Unsent},
    {Action, "ACTION_INTRO_SKIPPED", "intro_skipped", Unsent},
    {Action, "ACTION_INTRO_VIEWED", "intro_viewed", Unsent},
    {Action, "ACTION_FINAL", "final", Unsent},
    {Action, "ACTION_LEVEL_START", "level_start", Unsent},
    {Action, "ACTION_LEVEL_RESTART", "level_restart", Unsent},
    {Action, "ACTION_LEVEL_REPLAY", "level_replay", Unsent},
    {Action, "ACTION_LEVEL_RETRY", "level_retry", Unsent},
    {Action, "ACTION_LEVEL_WIN", "level_win", Unsent},
    {Action, "ACTION_LEVEL_LOSE", "level_lose", Unsent},
    {Action, "ACTION_ACHIEVEMENT", "achievement", Unsent},
    {Action, "ACTION_SELF_DESTRUCTION", "self_destruction", Unsent},
    {Page, "PAGEVIEW_LEVEL", "/level", SentWithLevel},
    {Page, "PAGEVIEW_LEVEL_COMPLETED", "/level_completed", SentWithLevel},
    {Page, "PAGEVIEW_LEVEL_FAILED", "/level_failed", SentWithLevel},
    {Page, "PAGEVIEW_GAME_COMPLETED", "/game_completed", Sent},
    {Page, "PAGEVIEW_PRELOADER", "/preloader", Unsent},
    {Page, "PAGEVIEW_SPLASH_SCREEN", "/splash_screen", Unsent},
    {Page, "PAGEVIEW_MENU", "/menu", Unsent},
    {Page, "PAGEVIEW_GAME", "/game", Unsent},
    {Page, "PAGEVIEW_CREDITS", "/credits", Unsent},
    {Page, "PAGEVIEW_INTRO", "/intro", Unsent},
    {Page, "PAGEVIEW_ACHIEVEMENTS", "/achievements", Unsent},
    {Page, "PAGEVIEW_MAP", "/map", Unsent},
    {Page, "PAGEVIEW_GUIDE", "/guide", Unsent},
    {Page, "PAGEVIEW_PAUSE", "/pause", Unsent},
    {Page, "PAGEVIEW_FINAL", "/final", Unsent},
    {Page, "PAGEVIEW_ACHIEVEMENT", "/achievement", Unsent},
    {Page, "PAGEVIEW_THROWS", "/throws", Unsent},
    {Page, "PAGEVIEW_TUTORIAL_L01", "/tutorial_l01", Unsent},
    {Page, "PAGEVIEW_TUTORIAL_L02", "/tutorial_l02", Unsent},
    {Page, "PAGEVIEW_TUTORIAL_L03", "/tutorial_l03", Unsent},
    {Page, "PAGEVIEW_TUTORIAL_L13", "/tutorial_l13", Unsent},
    {Page, "PAGEVIEW_START_LEVEL", "/start_level", Unsent},
    {Page, "PAGEVIEW_RESTART_LEVEL", "/restart_level", Unsent},
    {Page, "PAGEVIEW_REPLAY_LEVEL", "/replay_level", Unsent},
    {Page, "PAGEVIEW_RETRY_LEVEL", "/retry_level", Unsent},
});

}  // namespace trackingtable

inline constexpr auto& TrackingVocabulary = trackingtable::Vocabulary;

// The value of a constant of the vocabulary, looked up while compiling: a name that is not in
// the table does not compile.
consteval std::string_view trackingValue(std::string_view constant) {
    for (const TrackingText& text : TrackingVocabulary) {
        if (text.constant == constant) return text.value;
    }
    throw "not a constant of the tracking vocabulary";
}

class Tracking {
public:
    Tracking() = delete;

    // What separates a level page from the level index.
    static constexpr std::string_view LevelMark = "\u2116";  // "№"

    // The page paths that the game sends.
    static constexpr std::string_view PAGEVIEW_LEVEL = trackingValue("PAGEVIEW_LEVEL");
    static constexpr std::string_view PAGEVIEW_LEVEL_COMPLETED =
        trackingValue("PAGEVIEW_LEVEL_COMPLETED");
    static constexpr std::string_view PAGEVIEW_LEVEL_FAILED =
        trackingValue("PAGEVIEW_LEVEL_FAILED");
    static constexpr std::string_view PAGEVIEW_GAME_COMPLETED =
        trackingValue("PAGEVIEW_GAME_COMPLETED");

    // A level's page path: the base path, "№" and the level index in decimal ("/level№3").
    static std::string levelPath(std::string_view base, unsigned index) {
        std::string path(base);
        path += LevelMark;
        path += std::to_string(index);
        return path;
    }

    // Whether a path is one the game may send: a page sent as it stands, or a level page with
    // "№" and a level index in decimal (no sign, no leading zero). Null when it is not; else
    // the page's row of the vocabulary.
    static const TrackingText* sentPage(std::string_view path);
};

}  // namespace kelvorn
