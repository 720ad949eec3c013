// The kelvorn executable: the windowed game, or with --headless the automation console on
// standard input (or a script file). Standard output carries only the console's replies;
// diagnostics go to standard error.
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/store.h"
#include "shell/game.h"

#ifdef KELVORN_HAS_DESKTOP
#include "desktop/desktop.h"
#endif

namespace {

constexpr std::string_view Usage =
    "usage: kelvorn [--headless] [--save-dir DIR] [--seed N] [--skip-intro] [--script FILE]\n"
    "\n"
    "  --headless       no window, no audio, no clock: run the automation console on standard\n"
    "                   input (or on --script FILE), one JSON reply per command on standard "
    "output\n"
    "  --save-dir DIR   where the save store lives (default: $XDG_DATA_HOME/kelvorn, else\n"
    "                   ~/.local/share/kelvorn)\n"
    "  --seed N         seed of the game's random numbers (0 to 18446744073709551615)\n"
    "  --skip-intro     start at the cover menu instead of the preloader\n"
    "  --script FILE    play the console commands in FILE (headless or in the window)\n"
    "  --help           show this text\n"
    "  --version        show the version\n";

struct Options {
    bool headless = false;
    std::optional<std::string> saveDir;
    std::uint64_t seed = 1;
    bool skipIntro = false;
    std::optional<std::string> script;
};

// A bad command line: its message, and the exit status 2.
struct UsageError {
    std::string message;
};

std::uint64_t parseSeed(std::string_view text) {
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    if (text.empty() || res.ec != std::errc{} || res.ptr != end) {
        throw UsageError{"--seed needs a whole number from 0 to 18446744073709551615, not '" +
                         std::string(text) + "'"};
    }
    return v;
}

// Returns nothing when the program is to stop at once with status 0 (--help, --version).
std::optional<Options> parseArgs(int argc, char** argv) {
    Options opts;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            if (const auto eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        auto value = [&]() -> std::string {
            if (inlineValue) return std::string(*inlineValue);
            if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
            return argv[++i];
        };
        auto noValue = [&] {
            if (inlineValue) throw UsageError{std::string(arg) + " takes no value"};
        };
        if (arg == "--help" || arg == "-h") {
            noValue();
            std::cout << Usage;
            return std::nullopt;
        }
        if (arg == "--version") {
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
            if (opts.saveDir->empty()) throw UsageError{"--save-dir needs a directory"};
        } else if (arg == "--seed") {
            opts.seed = parseSeed(value());
        } else if (arg == "--script") {
            opts.script = value();
            if (opts.script->empty()) throw UsageError{"--script needs a file"};
        } else {
            throw UsageError{"unknown option '" + std::string(argv[i]) + "'"};
        }
    }
    return opts;
}

kelvorn::GameConfig gameConfig(const Options& opts) {
    kelvorn::GameConfig config;
    config.seed = opts.seed;
    config.saveDir =
        opts.saveDir ? std::filesystem::path(*opts.saveDir) : kelvorn::defaultSaveDir();
    config.skipIntro = opts.skipIntro;
    config.logToStderr = true;
    return config;
}

int runHeadless(const Options& opts) {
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
    return kelvorn::runConsole(
        console, opts.script ? static_cast<std::istream&>(scriptFile) : std::cin, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> opts;
    try {
        opts = parseArgs(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "kelvorn: " << e.message << "\n" << Usage;
        return 2;
    }
    if (!opts) return 0;

    try {
        if (opts->headless) return runHeadless(*opts);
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
        std::cerr << "kelvorn: " << e.what() << "\n";
        return 1;
    }
}
