// The kelvorn executable: the windowed game, or with --headless the automation console on
// standard input (or a script file). Standard output carries only the console's replies;
// diagnostics go to standard error.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bot/bot.h"
#include "console/console.h"
#include "console/json.h"
#include "console/replay_run.h"
#include "platform/settings_file.h"
#include "platform/store.h"
#include "shell/game.h"

#ifdef KELVORN_HAS_DESKTOP
#include "desktop/desktop.h"
#include "desktop/screenshot.h"
#endif

namespace {

// The pieces are joined into one text, printed on standard output for --help and on standard error
// after a bad command line. The limits in it are written out by hand, so a change to LastLevel or
// to a default has to be repeated here.
constexpr std::string_view Usage =
    "usage: kelvorn [--headless] [--save-dir DIR] [--config-dir DIR] [--seed N] [--skip-intro]\n"
    "               [--script FILE]\n"
    "       kelvorn --screenshot FILE [--level N] [--frames K] [--save-dir DIR] [--seed N]\n"
    "       kelvorn --render-level N FILE [--save-dir DIR] [--seed N]\n"
    "       kelvorn --bot [--levels A-B] [--idle] [--headless] [--save-dir DIR] [--seed N]\n"
    "       kelvorn --replay FILE [--headless]\n"
    "\n"
    "  --headless       no window, no audio, no clock: run the automation console on standard\n"
    "                   input (or on --script FILE), one JSON reply per command on standard "
    "output\n"
    "  --save-dir DIR   where the save store lives (default: $XDG_DATA_HOME/kelvorn, else\n"
    "                   ~/.local/share/kelvorn, the home from HOME or the user database;\n"
    "                   with no home at all the game plays without saving)\n"
    "  --config-dir DIR where the settings file settings.ini lives (default in the window:\n"
    "                   $XDG_CONFIG_HOME/kelvorn, else ~/.config/kelvorn; headless and the bot\n"
    "                   keep the settings for the run only unless it is given)\n"
    "  --seed N         seed of the game's random numbers (0 to 18446744073709551615)\n"
    "  --skip-intro     start at the cover menu instead of the preloader\n"
    "  --script FILE    play the console commands in FILE (headless or in the window)\n"
    "  --screenshot FILE  without a window: write the frame after K ticks to FILE (PNG) and "
    "exit\n"
    "  --level N        with --screenshot: play level N (0 to 24, as the console's "
    "selectedLevel)\n"
    "  --frames K       with --screenshot: the ticks before the shot (default 0)\n"
    "  --render-level N FILE  without a window: write level N's map as it starts (bases,\n"
    "                   trails, HUD; no level banner) to FILE (PNG) and exit\n"
    "  --bot            the automated player plays the campaign from a new game (in a fresh\n"
    "                   save directory unless --save-dir is given), headless unless the\n"
    "                   window is there to show it; one line per level on standard output;\n"
    "                   exit status 0 when every level was won\n"
    "  --levels A-B     with --bot: the levels to play, 0 to 24 (default 0-24)\n"
    "  --idle           with --bot: never send nor use an ability (tutorial steps aside)\n"
    "  --replay FILE    play a replay file (kept in replays/ under the save directory) in the\n"
    "                   battle screen; with --headless print its outcome as one JSON line:\n"
    "                   exit status 0, or 2 for a file that is not a replay of this version\n"
    "  -h, --help       show this text\n"
    "  -v, --version    show the version\n";

// The last level is included: --level, --render-level and both ends of --levels accept 0 to 24.
constexpr std::uint64_t LastLevel = 24;
// A larger --frames is refused as a usage error and not cut down to this bound.
constexpr std::uint64_t MaxShotFrames = 10'000'000;
// A level preview is shot after two ticks: the first builds the level, the second shows its counts.
constexpr std::uint64_t PreviewFrames = 2;

// The command line as parsed. An optional tells an option that was not given from one given with a
// default-looking value, so --level 0 still counts as given. The frames field has no such mark: 0
// means none asked for. Once parseArgs has returned, renderLevel implies that screenshot, level
// and frames are filled in too.
struct Options {
    bool headless = false;
    std::optional<std::string> saveDir;
    std::optional<std::string> configDir;
    std::uint64_t seed = 1;
    bool skipIntro = false;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::optional<std::uint64_t> level;
    std::uint64_t frames = 0;
    std::optional<std::pair<std::uint64_t, std::string>> renderLevel;  // level and PNG file
    bool bot = false;
    bool botIdle = false;
    std::optional<std::pair<unsigned, unsigned>> levels;
    std::optional<std::string> replay;
};

// A bad command line: its message, and the exit status 2.
struct UsageError {
    // The text is shown after the program's name. The type does not derive from std::exception, so
    // the general handler in main would not catch it; parseArgs has to run inside the try block
    // that names this type.
    std::string message;
};

// Reads the text as an unsigned decimal number that must fill it completely. With max 24, "24"
// passes, "25" is over the limit, and "7a" stops at the letter and is refused. Signs and leading
// blanks are refused too, because std::from_chars accepts neither for an unsigned type.
std::uint64_t parseWhole(std::string_view text, std::string_view option, std::uint64_t max) {
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    // A number too large for 64 bits is reported through res.ec, so v is compared with max only
    // after a successful conversion.
    if (text.empty() || res.ec != std::errc{} || res.ptr != end || v > max) {
        throw UsageError{std::string(option) + " needs a whole number from 0 to " +
                         std::to_string(max) + ", not '" + std::string(text) + "'"};
    }
    return v;
}

// The full 64-bit range is allowed, so the comparison with max cannot fail here;
// 18446744073709551616 is refused by the conversion itself.
std::uint64_t parseSeed(std::string_view text) {
    return parseWhole(text, "--seed", std::numeric_limits<std::uint64_t>::max());
}

// "A-B" (or a single level "A"): the bot's first and last level.
std::pair<unsigned, unsigned> parseLevels(std::string_view text) {
    // For "3-7" the dash is at 1, which gives "3" and "7". Without a dash find() returns npos,
    // substr(0, npos) is the whole text, and the single level is both first and last. "-5" and
    // "3-" leave one side empty, which parseWhole refuses.
    const auto dash = text.find('-');
    const auto first = parseWhole(text.substr(0, dash), "--levels", LastLevel);
    const auto last = dash == std::string_view::npos
                          ? first
                          : parseWhole(text.substr(dash + 1), "--levels", LastLevel);
    if (last < first) throw UsageError{"--levels needs A-B with A not above B"};
    // The narrowing casts lose nothing, as both values are at most LastLevel.
    return {static_cast<unsigned>(first), static_cast<unsigned>(last)};
}

// Returns nothing when the program is to stop at once with status 0 (--help, --version).
std::optional<Options> parseArgs(int argc, char** argv) {
    Options opts;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            // Splits "--seed=5" at the first equals sign, so a value may itself contain one, as a
            // path can. Short options are not split.
            if (const auto eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // Yields the inline value if there is one, else takes the next argument and moves i past
        // it, so it must be called once per option. The next argument is taken as it stands, even
        // if it begins with dashes.
        auto value = [&]() -> std::string {
            if (inlineValue) return std::string(*inlineValue);
            if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
            return argv[++i];
        };
        auto noValue = [&] {
            if (inlineValue) throw UsageError{std::string(arg) + " takes no value"};
        };
        // Returns at once, so arguments after --help are not looked at, while a mistake before it
        // has already been thrown.
        if (arg == "--help" || arg == "-h") {
            noValue();
            std::cout << Usage;
            return std::nullopt;
        }
        if (arg == "--version" || arg == "-v") {
            noValue();
            std::cout << "kelvorn " KELVORN_VERSION "\n";
            return std::nullopt;
        }
        if (arg == "--headless") {
            noValue();
            opts.headless = true;
        } else if (arg == "--skip-intro") {
            noValue();
            opts.skipIntro = true;
        } else if (arg == "--save-dir") {
            opts.saveDir = value();
            // An inline value can be empty, as in "--save-dir=". It is refused here because a
            // cleared saveDir in the configuration means a store in memory, which is how runReplay
            // uses it.
            if (opts.saveDir->empty()) throw UsageError{"--save-dir needs a directory"};
        } else if (arg == "--config-dir") {
            opts.configDir = value();
            if (opts.configDir->empty()) throw UsageError{"--config-dir needs a directory"};
        } else if (arg == "--seed") {
            opts.seed = parseSeed(value());
        } else if (arg == "--script") {
            opts.script = value();
            if (opts.script->empty()) throw UsageError{"--script needs a file"};
        } else if (arg == "--screenshot") {
            opts.screenshot = value();
            if (opts.screenshot->empty()) throw UsageError{"--screenshot needs a file"};
        } else if (arg == "--level") {
            opts.level = parseWhole(value(), "--level", LastLevel);
        } else if (arg == "--frames") {
            opts.frames = parseWhole(value(), "--frames", MaxShotFrames);
        } else if (arg == "--render-level") {
            // This option takes two separate arguments, so the inline form is refused and both
            // must exist before either is read. With i = 1, argc has to be at least 4.
            if (inlineValue || i + 2 >= argc) throw UsageError{"--render-level needs N FILE"};
            const std::uint64_t n = parseWhole(argv[++i], "--render-level", LastLevel);
            opts.renderLevel = {n, argv[++i]};
            if (opts.renderLevel->second.empty()) throw UsageError{"--render-level needs a file"};
        } else if (arg == "--bot") {
            noValue();
            opts.bot = true;
        } else if (arg == "--idle") {
            noValue();
            opts.botIdle = true;
        } else if (arg == "--levels") {
            opts.levels = parseLevels(value());
        } else if (arg == "--replay") {
            opts.replay = value();
            if (opts.replay->empty()) throw UsageError{"--replay needs a file"};
        } else {
            // Shows argv[i] and not arg, so the message has the argument as typed, including a
            // part after an equals sign. No value was taken on this path, so i still points at it.
            throw UsageError{"unknown option '" + std::string(argv[i]) + "'"};
        }
    }
    // Combinations are checked after the loop, so the order of the options does not matter. This
    // block comes first because it fills in screenshot, level and frames, which the checks below
    // then see: --render-level with --replay is caught there through screenshot.
    if (opts.renderLevel) {
        // The preview is the screenshot of the level's first frames.
        if (opts.screenshot || opts.level || opts.frames != 0 || opts.script || opts.bot) {
            throw UsageError{
                "--render-level goes with none of --screenshot, --level, --frames, "
                "--script, --bot"};
        }
        opts.screenshot = opts.renderLevel->second;
        opts.level = opts.renderLevel->first;
        opts.frames = PreviewFrames;
    }
    if (!opts.screenshot && (opts.level || opts.frames != 0)) {
        throw UsageError{"--level and --frames go with --screenshot"};
    }
    if (opts.screenshot && opts.script) {
        throw UsageError{"--screenshot and --script do not go together"};
    }
    if (!opts.bot && (opts.levels || opts.botIdle)) {
        throw UsageError{"--levels and --idle go with --bot"};
    }
    if (opts.replay && (opts.bot || opts.script || opts.screenshot)) {
        throw UsageError{"--replay goes with none of --bot, --script, --screenshot"};
    }
    if (opts.bot && (opts.script || opts.screenshot)) {
        throw UsageError{"--bot goes with neither --script nor --screenshot"};
    }
    return opts;
}

// Turns the options into the configuration that all the ways of running start from; runBot and the
// windowed replay then override parts of it. It only chooses directories and does not create them.
kelvorn::GameConfig gameConfig(const Options& opts) {
    kelvorn::GameConfig config;
    config.seed = opts.seed;
    if (opts.saveDir) {
        config.saveDir = *opts.saveDir;
    } else if (const auto dir = kelvorn::defaultSaveDir()) {
        // Order of choice for the save directory: the one asked for, the user's default, else
        // none, with a reason for the game to give.
        config.saveDir = *dir;
    } else {
        config.noSaveReason =
            "no home directory (HOME and XDG_DATA_HOME are unset or not absolute paths, and the "
            "user database names none)";
    }
    config.skipIntro = opts.skipIntro;
    config.logToStderr = true;
    // The player's own settings file only where the player plays: the headless game, the
    // screenshots and the bot keep theirs for the run unless told where the file is.
    const bool window = !opts.headless && !opts.screenshot && !opts.bot;
    // An explicit directory wins in all modes. The default is looked up in any case but used only
    // when there is a window.
    if (opts.configDir) {
        config.configDir = *opts.configDir;
    } else if (const auto dir = kelvorn::defaultConfigDir(); window && dir) {
        config.configDir = *dir;
    }
    config.offerQuit = window;
    return config;
}

#ifdef KELVORN_HAS_DESKTOP
// Hides the level banner ("LevelInfo"), which fades in over the middle of the map as a level
// starts, so that a preview shows the whole map.
void hideLevelBanner(kelvorn::Clip& clip) {
    // Searches the clip tree depth first and does not go below a banner it has hidden. It finds
    // only clips that exist already, so it has to run after the level has been built by the ticks.
    for (const kelvorn::ClipPtr& child : clip.children()) {
        if (child->art == "LevelInfo") {
            child->visible = false;
        } else {
            hideLevelBanner(*child);
        }
    }
}

// Runs console commands for the one-shot screenshot; false (with the reason on standard error)
// when one is refused.
bool runCommands(kelvorn::Console& console, const std::vector<std::string>& commands) {
    for (const std::string& command : commands) {
        const std::string reply = console.execute(command);
        const auto parsed = kelvorn::Json::parse(reply);
        // A reply that is not JSON, or has no "ok", or has one that is not a boolean counts as a
        // refusal, just as "ok": false does. The first refusal ends the run, since later commands
        // build on earlier ones.
        const kelvorn::Json* ok = parsed ? parsed->get("ok") : nullptr;
        if (ok == nullptr || !ok->isBool() || !ok->asBool()) {
            std::cerr << "kelvorn: '" << command << "' failed: " << reply << "\n";
            return false;
        }
    }
    return true;
}
#endif

int runHeadless(const Options& opts) {
    // Declared outside the branch because the console reads from it at the very end. It is opened
    // before the game is built, so an unreadable script stops the program before anything else has
    // started.
    std::ifstream scriptFile;
    if (opts.script) {
        scriptFile.open(*opts.script);
        if (!scriptFile) {
            std::cerr << "kelvorn: cannot read the script '" << *opts.script << "'\n";
            return 1;
        }
    }
    kelvorn::Game game(gameConfig(opts));
    kelvorn::Console console(game);
#ifdef KELVORN_HAS_DESKTOP
    // SDL starts only when the first screenshot is asked for.
    kelvorn::OffscreenCamera camera(*game.runtime.stage);
    // Nothing draws between ticks here: the frame is shot where every clip stands now, once the
    // units have their looks.
    const auto shoot = [&camera, &game](const std::string& file) {
        // The palette is read for each shot, so a change of settings between two shots shows in
        // the second. The beforePicture step must come before the snapshot, or the frame would
        // miss what it changes.
        camera.setPalette(game.main->settings().palette());
        game.runtime.beforePicture.run();
        game.runtime.stage->snapshotPositions();
        camera.shoot(file);
    };
    // The hook holds references to locals of this function, which is enough because the console
    // runs only until the function returns. Failures are rethrown as the console's own error type.
    console.setScreenshotHook([&shoot](const std::string& file) {
        try {
            shoot(file);
        } catch (const std::exception& e) {
            throw kelvorn::CommandError{std::string("screenshot: ") + e.what()};
        }
    });
#endif
    if (opts.screenshot) {
#ifdef KELVORN_HAS_DESKTOP
        std::vector<std::string> commands;
        // For --level 5 --frames 40 with maxLevel below 5, the commands are "set maxLevel 5", "set
        // selectedLevel 5", "goto game" and "tick 40". maxLevel is raised when too low but not
        // lowered. The ticks come last so that they count from the start of the level; without a
        // level they run on the opening screen.
        if (opts.level) {
            const std::string n = std::to_string(*opts.level);
            if (game.main->maxLevel < *opts.level) commands.push_back("set maxLevel " + n);
            commands.push_back("set selectedLevel " + n);
            commands.push_back("goto game");
        }
        if (opts.frames > 0) commands.push_back("tick " + std::to_string(opts.frames));
        if (!runCommands(console, commands)) return 1;
        if (opts.renderLevel) hideLevelBanner(*game.runtime.stage);
        try {
            shoot(*opts.screenshot);
        } catch (const std::exception& e) {
            std::cerr << "kelvorn: screenshot: " << e.what() << "\n";
            return 1;
        }
        return 0;
#else
        std::cerr << "kelvorn: this build has no renderer; --screenshot needs the desktop build\n";
        return 2;
#endif
    }
    // The cast gives both arms the type std::istream&, so the chosen stream is referred to and not
    // copied.
    return kelvorn::runConsole(
        console, opts.script ? static_cast<std::istream&>(scriptFile) : std::cin, std::cout);
}

kelvorn::BotOptions botOptions(const Options& opts) {
    kelvorn::BotOptions bot;
    // Without --levels the first and last level keep the defaults of BotOptions.
    if (opts.levels) {
        bot.firstLevel = opts.levels->first;
        bot.lastLevel = opts.levels->second;
    }
    bot.idle = opts.botIdle;
    return bot;
}

// One line per level: its number, won or lost, game seconds, ticks and the experience after.
void printReport(const kelvorn::BotLevelReport& r) {
    // std::endl flushes, so a reader on a pipe sees each level as it ends and not the whole run at
    // once.
    std::cout << "level " << r.level << (r.won ? " won" : " lost") << " seconds " << r.seconds
              << " ticks " << r.ticks << " exp " << r.experience << " attempts " << r.attempts
              << std::endl;
}

// The bot's save directory: the one asked for, else a fresh one that is removed afterwards.
class BotSaveDir {
public:
    explicit BotSaveDir(const std::optional<std::string>& asked) {
        if (asked) {
            path_ = *asked;
            return;
        }
        // mkdtemp replaces the six X's in place and creates the directory, so it needs a writable
        // string; afterwards the pattern is the real path.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvorn-bot-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a save directory");
        }
        path_ = pattern;
        // Set only once the directory exists. A directory the user named is left alone, as owned_
        // stays false for it.
        owned_ = true;
    }
    ~BotSaveDir() {
        std::error_code ec;
        // The error_code form does not report a failed removal by throwing, which matters in a
        // destructor.
        if (owned_) std::filesystem::remove_all(path_, ec);
    }
    // A copy would share the path, and the first of the two to go would delete the directory under
    // the other.
    BotSaveDir(const BotSaveDir&) = delete;
    BotSaveDir& operator=(const BotSaveDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

int runBot(const Options& opts) {
    // Declared first and so destroyed last: the directory outlives the game that writes to it.
    const BotSaveDir dir(opts.saveDir);
    kelvorn::GameConfig config = gameConfig(opts);
    config.saveDir = dir.path();
    // gameConfig may have set a reason when there is no home, but the bot has a directory in any
    // case.
    config.noSaveReason.clear();
    config.logToStderr = false;
#ifdef KELVORN_HAS_DESKTOP
    if (!opts.headless) {
        // In the window: the bot plays on the window's own clock.
        std::unique_ptr<kelvorn::Bot> bot;
        kelvorn::DesktopOptions desktop;
        desktop.game = config;
        desktop.reportNoDisplay = false;
        // The bot needs a console, which exists only once the window is up, so it is made on the
        // first call. That makes the pointer a sign afterwards: still null means the window never
        // got as far as calling the player.
        desktop.player = [&bot, &opts](kelvorn::Console& console) {
            if (!bot) {
                bot = std::make_unique<kelvorn::Bot>(console, botOptions(opts));
                bot->onReport(printReport);
            }
            return bot->finished() ? 0 : bot->step();
        };
        const int status = kelvorn::runDesktop(desktop);
        // A failure of the window itself takes precedence over the bot's result; otherwise the
        // status is 0 if all levels were won and 1 if not.
        if (bot) return status != 0 ? status : bot->allWon() ? 0 : 1;
        // No window could be opened: the bot plays headless instead.
        std::cerr << "kelvorn: no display to show the bot in; it plays headless\n";
    }
#endif
    kelvorn::Game game(config);
    kelvorn::Console console(game);
    kelvorn::Bot bot(console, botOptions(opts));
    bot.onReport(printReport);
    // A generous bound: every level played to the last attempt.
    return bot.run(std::uint64_t{25} * 6 * 20 * 60 * 30) ? 0 : 1;
}

// A replay: headless, its outcome on standard output; in the window, played in the battle screen
// (the game's own saves untouched: nothing of a replay is kept).
int runReplay(const Options& opts) {
    if (opts.headless) return kelvorn::runReplayFile(*opts.replay, std::cout, std::cerr);
#ifdef KELVORN_HAS_DESKTOP
    auto read = kelvorn::readReplayFile(*opts.replay);
    if (const auto* fault = std::get_if<kelvorn::ReplayFault>(&read)) {
        std::cerr << "kelvorn: " << *opts.replay << ": "
                  << (fault->line == 0 ? std::string(fault->message)
                                       : "not a replay this game can play: " + fault->text())
                  << "\n";
        return 2;
    }
    kelvorn::DesktopOptions desktop;
    desktop.game = gameConfig(opts);
    // A replay writes nothing: the store in memory, no replays kept.
    desktop.game.saveDir.clear();
    desktop.game.noSaveReason.clear();
    desktop.game.skipIntro = true;
    bool started = false;
    // The replay is moved into the function object, which keeps it alive for as long as the window
    // may call it. The started flag limits playReplay to the first call.
    desktop.player =
        [&started, replay = std::get<kelvorn::Replay>(std::move(read))](kelvorn::Console& console) {
            if (!started) {
                started = true;
                console.game().main->playReplay(replay);
            }
            // Called again only in a long while: the window plays on until it is closed.
            return std::numeric_limits<int>::max();
        };
    return kelvorn::runDesktop(desktop);
#else
    std::cerr << "kelvorn: this build has no window; --replay needs --headless here\n";
    return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // Declared outside the try block so that the parsed options remain usable after it.
    std::optional<Options> opts;
    try {
        opts = parseArgs(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "kelvorn: " << e.message << "\n" << Usage;
        return 2;
    }
    if (!opts) return 0;

    try {
        // Replay and bot are tested first because both may come with --headless and deal with it
        // themselves; tested later, they would end up in the console. A screenshot takes the
        // headless path even without that option.
        if (opts->replay) return runReplay(*opts);
        if (opts->bot) return runBot(*opts);
        if (opts->headless || opts->screenshot) return runHeadless(*opts);
#ifdef KELVORN_HAS_DESKTOP
        kelvorn::DesktopOptions desktop;
        desktop.game = gameConfig(*opts);
        desktop.script = opts->script.value_or("");
        return kelvorn::runDesktop(desktop);
#else
        std::cerr << "kelvorn: this build has no window; only --headless is available\n";
        return 2;
#endif
    } catch (const std::exception& e) {
        // Failures while running give status 1, which keeps them apart from the 2 of a bad command
        // line.
        std::cerr << "kelvorn: " << e.what() << "\n";
        return 1;
    }
}
