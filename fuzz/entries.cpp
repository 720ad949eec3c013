/*
 * Takes raw bytes and feeds them to the game by three routes: as console lines, as a save database
 * and as a replay file. Each entry function builds a fresh game, drives it with the input and
 * returns an empty string when the rules held, or a sentence describing the first one that broke.
 * Input the game refuses in the proper way counts as a pass. Console and replay runs are bounded
 * by frame budgets, while the store run shares one scratch directory per process that must be
 * emptied before the database file is written.
 */
#include "entries.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "battlefield/game_level.h"
#include "console/console.h"
#include "console/json.h"
#include "rules/replay.h"
#include "rules/upgrade_tables.h"
#include "shell/game.h"
#include "shell/main_class.h"

namespace kelvorn::fuzz {

namespace {

// --- the console -------------------------------------------------------------------------------

// The console's own limit of one `tick` or `wait`.
constexpr std::uint64_t MaxFramesPerCommand = 10'000'000;

// Splits a line into words the way the console does.
std::vector<std::string_view> words(std::string_view line) {
    // A fixed list of characters rather than std::isspace, which depends on the locale and is
    // undefined for negative char values, and arbitrary bytes do produce those.
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        // Trailing blanks leave i equal to start, so no empty word is stored; callers rely on that
        // when they call front() on the first word. The views point into line and live only as
        // long as its text.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// At most how many frames the line will advance when the console accepts it. A line the
// console refuses advances none, so its estimate does not matter.
std::uint64_t framesAsked(std::string_view line) {
    const auto w = words(line);
    if (w.empty()) return 0;
    try {
        if (w[0] == "tick") {
            if (w.size() == 1) return 1;
            if (w.size() == 2) return parseCountArg(w[1], MaxFramesPerCommand, "N");
            return 0;
        }
        if (w[0] == "wait" && w.size() == 2) {
            const double s = parseNumberArg(w[1], "S");
            if (s <= 0) return 0;
            // Rounds up, so at 30 frames a second "wait 0.05" gives ceil(1.5) = 2 frames.
            const double frames = std::ceil(s * FramesPerSecond);
            // The clamp has to come before the cast, because converting a double too large for the
            // integer type is undefined.
            return frames >= static_cast<double>(MaxFramesPerCommand)
                       ? MaxFramesPerCommand
                       : static_cast<std::uint64_t>(frames);
        }
        if (w[0] == "drag") return 1;
    } catch (const CommandError&) {
        // An argument that does not parse means the console will refuse the line, so it costs
        // nothing from the budget.
        return 0;
    }
    return 0;
}

std::optional<Json> replyObject(const std::string& text) {
    // Checked on the raw text, since JSON allows newlines between tokens and the parser alone
    // would not show that a reply spans several lines.
    if (text.find('\n') != std::string::npos) return std::nullopt;
    auto reply = Json::parse(text);
    if (!reply || !reply->isObject()) return std::nullopt;
    const Json* ok = reply->get("ok");
    if (ok == nullptr || !ok->isBool()) return std::nullopt;
    return reply;
}

// --- the save store ----------------------------------------------------------------------------

// A directory for the database file, made once per process and removed at its end. It lies in
// memory (/dev/shm) where there is one, so the store's fsyncs cost nothing.
class ScratchDir {
public:
    ScratchDir() {
        std::error_code ec;
        const char* tmp = std::getenv("TMPDIR");
        // TMPDIR counts only when it is an absolute path, so the directory does not depend on
        // where the process was started.
        std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm"
                           : (tmp != nullptr && tmp[0] == '/')           ? tmp
                                                                         : "/tmp";
        std::string pattern = base + "/kelvorn-fuzz-XXXXXX";
        // mkdtemp replaces the X characters in place, which is why the pattern is a mutable string
        // and path_ is taken from it only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, possibly while the other object still
    // uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empties the directory for the next input.
    void empty() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The restored fields, as numbers in the order of the store's keys.
std::array<double, MainClass::StoreKeys.size()> fieldsOf(MainClass& m) {
    std::array<double, MainClass::StoreKeys.size()> out{};
    out[0] = m.maxLevel;
    out[1] = m.selectedLevel;
    out[2] = m.currentExp;
    // Upgrades 1 to 9 land in slots 3 to 11, right after the three progress fields, and the
    // coefficients follow from slot 12. storeInput names a differing slot by StoreKeys at the same
    // index, so a change in the order of the keys has to be matched here.
    for (int n = 1; n <= 9; ++n) out[static_cast<std::size_t>(n) + 2] = m.upgrade(n);
    for (std::size_t i = 12; i < out.size(); ++i) out[i] = *m.coefficient(MainClass::StoreKeys[i]);
    return out;
}

// The first restored field outside what the game can reach, or empty.
std::string outOfRange(MainClass& m) {
    if (m.maxLevel > LevelCount) return "maxLevel out of range";
    // Stricter than the test on maxLevel: selectedLevel is a zero-based index, so LevelCount
    // itself is already too large, while maxLevel may equal it.
    if (m.selectedLevel >= LevelCount) return "selectedLevel out of range";
    if (!std::isfinite(m.currentExp) || m.currentExp < 0) return "currentExp out of range";
    for (int n = 1; n <= 9; ++n) {
        if (m.upgrade(n) < 1 || m.upgrade(n) > TopUpgradeLevel) {
            return "upgrade" + std::to_string(n) + " out of range";
        }
    }
    const std::array<std::pair<std::string_view, const UpgradeTable*>, 10> tables{{
        {"increaseRateKoef", &UpgradeValues1},
        {"unitSpeedKoef", &UpgradeValues2},
        {"moneyKoef", &UpgradeValues3},
        {"addMaxWarriorAmount", &UpgradeValues4},
        {"addExpKoef", &UpgradeValues5},
        {"reinfAmount", &UpgradeValues6},
        {"bombDamage", &UpgradeValues7},
        {"addPopulation", &UpgradeValues8},
        {"bonusTimeKoef", &UpgradeValues91},
        {"bonusMoneyKoef", &UpgradeValues92},
    }};
    for (const auto& [key, table] : tables) {
        const double v = *m.coefficient(key);
        const auto [lo, hi] = std::minmax_element(table->begin(), table->end());
        // NaN compares false against both bounds and would slip through without the isfinite test.
        // The bounds are searched for, so a table need not be sorted.
        if (!std::isfinite(v) || v < *lo || v > *hi) return std::string(key) + " out of range";
    }
    return {};
}

GameConfig storeConfig(const std::filesystem::path& dir) {
    GameConfig config;
    config.saveDir = dir;
    config.skipIntro = true;
    config.logToStderr = false;
    return config;
}

}  // namespace

// Runs the input line by line in one game with a fixed seed, taking the state and the frame count
// around each command and checking the reply against what really changed.
std::string consoleInput(const std::uint8_t* data, std::size_t size) {
    GameConfig config;
    config.seed = 1;
    config.skipIntro = true;
    config.logToStderr = false;
    Game game(config);
    Console console(game);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::uint64_t budget = ConsoleFrameBudget;
    std::size_t pos = 0;
    while (pos < text.size() && !console.quitRequested()) {
        // Without a final newline find returns npos, and min turns that into the end of the text;
        // pos then becomes size + 1, which ends the loop.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Skips only this line: with 10 frames left "tick 11" is passed over, but a later "tick
        // 10" still runs.
        if (framesAsked(line) > budget) continue;

        const std::uint64_t frameBefore = game.runtime.clock.frame();
        const std::string before = console.execute("state");
        const std::string replyText = console.execute(line);
        const std::uint64_t frameAfter = game.runtime.clock.frame();
        // The first test guards the unsigned subtraction in the second, and together they keep the
        // budget from wrapping below zero when the frames are deducted.
        if (frameAfter < frameBefore || frameAfter - frameBefore > budget) {
            return "the frame count went from " + std::to_string(frameBefore) + " to " +
                   std::to_string(frameAfter) + " on: " + std::string(line);
        }
        budget -= frameAfter - frameBefore;

        const auto w = words(line);
        if (w.empty() || w[0].front() == '#') {
            if (!replyText.empty()) return "a blank or comment line got a reply: " + replyText;
            continue;
        }
        const auto reply = replyObject(replyText);
        if (!reply) return "not one JSON object with a boolean ok: " + replyText;
        if (!reply->get("ok")->asBool()) {
            const Json* error = reply->get("error");
            if (error == nullptr || !error->isString() || error->asString().empty()) {
                return "a refusal without an error text: " + replyText;
            }
            if (error->asString().size() > MaxErrorText) {
                return "an error text of " + std::to_string(error->asString().size()) +
                       " characters";
            }
            // A refusal must leave no trace, so the whole state text is compared with the one
            // taken just before the command.
            if (console.execute("state") != before) {
                return "a refused command changed the state: " + std::string(line);
            }
            continue;
        }
        // `tick N` moves exactly N frames; `wait S` ceil(S x 30), give or take rounding, and at
        // least one for any S > 0.
        const std::uint64_t moved = frameAfter - frameBefore;
        const std::uint64_t asked = framesAsked(line);
        // For "wait 0.05", asked is 2, so 1 or 2 frames pass while 0 or 3 fail. When asked is 1,
        // the last clause still rejects 0, which the tolerance of one frame would let through.
        const bool wrong = w[0] == "tick" ? moved != asked
                                          : w[0] == "wait" && (moved > asked || moved + 1 < asked ||
                                                               (asked > 0 && moved == 0));
        if (wrong) {
            return std::string(w[0]) + " moved " + std::to_string(moved) +
                   " frames: " + std::string(line);
        }
    }
    return {};
}

std::string storeInput(const std::uint8_t* data, std::size_t size) {
    // Static, so all inputs of the process share one directory, removed at normal exit; it is
    // emptied first so that nothing left by the previous input reaches this one.
    static const ScratchDir dir;
    dir.empty();
    {
        // The enclosing block closes the stream, and so flushes the bytes to disk, before the game
        // opens the file.
        std::ofstream out(dir.path() / (std::string(MainClass::StoreName) + ".db"),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return {};  // the scratch directory failed, not the game
    }

    std::array<double, MainClass::StoreKeys.size()> saved{};
    bool committed = false;
    {
        // The fields are read before saving, and this game is destroyed at the end of the block,
        // so the second one restores from the directory alone and not beside a live owner of the
        // store.
        Game game(storeConfig(dir.path()));
        MainClass& m = *game.main;
        if (std::string bad = outOfRange(m); !bad.empty()) return "restored " + bad;
        saved = fieldsOf(m);
        committed = m.saveGame();
    }
    if (!committed) return {};
    Game again(storeConfig(dir.path()));
    const auto back = fieldsOf(*again.main);
    for (std::size_t i = 0; i < back.size(); ++i) {
        // Compared exactly, without a tolerance: a number must survive the save and the load
        // unchanged.
        if (back[i] != saved[i]) {
            return "\"" + std::string(MainClass::StoreKeys[i]) + "\" saved as " +
                   std::to_string(saved[i]) + " read back as " + std::to_string(back[i]);
        }
    }
    return {};
}

// --- replay files --------------------------------------------------------------------------------

std::string replayInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = readReplay(text, KELVORN_VERSION);
    if (const auto* fault = std::get_if<ReplayFault>(&read)) {
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        // Lines count from 1, and the last may lack its newline: "a\nb" holds one newline but two
        // lines, so 2 is the highest line accepted.
        if (fault->line == 0 || fault->line > lines + 1) {
            return "a refusal names no line of the file: " + fault->text();
        }
        if (fault->message.empty()) return "a refusal without a reason";
        return {};
    }
    const Replay& replay = std::get<Replay>(read);
    const auto again = readReplay(writeReplay(replay), KELVORN_VERSION);
    // The alternative is tested first because std::get throws when the second reading ended in a
    // fault.
    if (!std::holds_alternative<Replay>(again) || std::get<Replay>(again) != replay) {
        return "written and read back, the replay differs";
    }

    GameConfig config;
    config.skipIntro = true;
    config.logToStderr = false;
    Game game(config);
    game.main->playReplay(replay);
    GameLevel* shown = shownBattle(*game.main);
    if (shown == nullptr || !shown->playingReplay()) return "the replay's level is not played";
    // Shares ownership of the level, so levelResult can still be asked if the game lets go of the
    // screen during a tick.
    const auto screen = std::static_pointer_cast<GameLevel>(shown->shared_from_this());
    // Running out of frames before a result is not an error; the checks below apply either way.
    for (std::uint64_t frame = 0; frame < ReplayFrameBudget && !screen->levelResult(); ++frame) {
        game.tick();
    }
    // This game was given no save directory and starts with no progress, so anything but zero here
    // must come from the replay.
    if (game.main->maxLevel != 0 || game.main->currentExp != 0) {
        return "a replay changed the progress";
    }
    if (game.main->replays().lastPlayed()) return "a replay was kept as a play";
    return {};
}

}  // namespace kelvorn::fuzz
