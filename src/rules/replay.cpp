/*
 * Turns a replay into lines of text and back, collects one during play, and names and thins out
 * the replay files. Writer and reader share one layout: the magic line, five header lines in fixed
 * order, then one command a line with frames that never go back. The reader stops at the first
 * fault and gives its line number. The recorder takes commands until a leave, a restart or the
 * level's end finishes it; later calls then change nothing.
 */
#include "rules/replay.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace kelvorn {

namespace {

constexpr std::string_view HexDigits = "0123456789abcdef";

// Each word gives exactly 16 digits, highest first and with leading zeros kept, which makes the 64
// digits that wordsOf demands.
std::string hexOf(const std::array<std::uint64_t, 4>& words) {
    std::string text;
    for (std::uint64_t w : words) {
        for (int shift = 60; shift >= 0; shift -= 4) {
            text += HexDigits[static_cast<std::size_t>((w >> shift) & 0xF)];
        }
    }
    return text;
}

std::optional<std::array<std::uint64_t, 4>> wordsOf(std::string_view hex) {
    if (hex.size() != 64) return std::nullopt;
    std::array<std::uint64_t, 4> words{};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const std::size_t digit = HexDigits.find(hex[i]);
        if (digit == std::string_view::npos) return std::nullopt;
        // Digits 0 to 15 fill the first word, 16 to 31 the second and so on; each shift by four
        // makes room for the next digit, so the order matches hexOf.
        words[i / 16] = (words[i / 16] << 4) | digit;
    }
    if (words == std::array<std::uint64_t, 4>{}) return std::nullopt;
    return words;
}

// Reads a whole number that must fill the entire text, so "12x", " 12" and "+12" are refused, as
// is a number too large for T. A signed T lets negative numbers through, so a caller with a lower
// bound has to test it itself.
template <typename T>
std::optional<T> wholeOf(std::string_view text, T max) {
    T value{};
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    if (text.empty() || res.ec != std::errc{} || res.ptr != end || value > max) return std::nullopt;
    // One way to write each number: no leading zeros.
    if (text.size() > 1 && text.front() == '0') return std::nullopt;
    return value;
}

// The value of a `key VALUE` line, or none when the line is not that key.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view key) {
    // The length test comes first: it keeps the index of the separator in range and demands at
    // least one character of value. "level 3" gives "3", but "level " gives none.
    if (line.size() <= key.size() + 1 || !line.starts_with(key) || line[key.size()] != ' ') {
        return std::nullopt;
    }
    return line.substr(key.size() + 1);
}

}  // namespace

std::string ReplayFault::text() const {
    return "line " + std::to_string(line) + ": " + message;
}

std::string writeReplay(const Replay& replay) {
    std::string text(ReplayMagic);
    text += "\nversion " + replay.version;
    text += "\nlevel " + std::to_string(replay.level);
    text += "\nrandom " + hexOf(replay.random);
    text += "\nupgrades";
    for (int u : replay.upgrades) text += ' ' + std::to_string(u);
    text += "\nfrontier " + std::to_string(replay.frontier);
    text += '\n';
    for (const TimedCommand& c : replay.commands) {
        text += std::to_string(c.frame) + ' ' + formatCommand(c.command) + '\n';
    }
    return text;
}

std::variant<Replay, ReplayFault> readReplay(std::string_view text, std::string_view version) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // Every line ends with a newline: one without was cut short.
            return ReplayFault{lines.size() + 1, "the file ends in the middle of a line"};
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const auto fault = [](std::size_t line, std::string message) {
        return ReplayFault{line, std::move(message)};
    };
    constexpr std::size_t HeaderLines = 6;
    // Tested before the line count, so that a short file of another kind is reported as no replay
    // rather than as a cut-off header.
    if (lines.empty() || lines[0] != ReplayMagic) {
        return fault(1, "not a replay file (it begins with \"" + std::string(ReplayMagic) + "\")");
    }
    if (lines.size() < HeaderLines) {
        return fault(lines.size() + 1, "the file ends before its header does");
    }
    Replay r;
    const auto fileVersion = valueOf(lines[1], "version");
    if (!fileVersion) return fault(2, "expected \"version V\"");
    if (*fileVersion != version) {
        // Only the first 40 characters of the file's version are quoted, which bounds the message
        // however long that line is.
        return fault(2, "a replay of version " + std::string(fileVersion->substr(0, 40)) +
                            "; this game is version " + std::string(version));
    }
    r.version = std::string(*fileVersion);
    const auto level = valueOf(lines[2], "level");
    const auto levelNumber = level ? wholeOf<unsigned>(*level, ReplayLevels - 1) : std::nullopt;
    if (!levelNumber) return fault(3, "expected \"level N\" with N from 0 to 24");
    r.level = *levelNumber;
    const auto random = valueOf(lines[3], "random");
    const auto words = random ? wordsOf(*random) : std::nullopt;
    if (!words) {
        return fault(4, "expected \"random\" and 64 lower-case hex digits, not all zero");
    }
    r.random = *words;
    const auto upgrades = valueOf(lines[4], "upgrades");
    bool upgradesRead = upgrades.has_value();
    if (upgrades) {
        std::string_view rest = *upgrades;
        // Words are cut off at single spaces. A double space leaves an empty word, which wholeOf
        // refuses.
        for (int i = 0; i < UpgradeCount && upgradesRead; ++i) {
            const std::size_t space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            const auto u = wholeOf<int>(word, HighestUpgrade);
            // Each word but the last must be followed by a space and the last must not, so too few
            // levels, too many, or a trailing space all fail. The lower bound is tested here
            // because wholeOf checks only the upper one.
            upgradesRead =
                u && *u >= LowestUpgrade && (i + 1 < UpgradeCount) == (space != rest.npos);
            if (upgradesRead) r.upgrades[static_cast<std::size_t>(i)] = *u;
            rest = space == rest.npos ? std::string_view{} : rest.substr(space + 1);
        }
    }
    if (!upgradesRead) return fault(5, "expected \"upgrades\" and nine levels from 1 to 6");
    const auto frontier = valueOf(lines[5], "frontier");
    // The frontier may equal ReplayLevels, one more than the highest level number accepted above.
    const auto frontierNumber =
        frontier ? wholeOf<unsigned>(*frontier, ReplayLevels) : std::nullopt;
    if (!frontierNumber) return fault(6, "expected \"frontier N\" with N from 0 to 25");
    r.frontier = *frontierNumber;

    std::uint64_t last = 0;
    for (std::size_t i = HeaderLines; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t space = line.find(' ');
        const auto frame = space == line.npos
                               ? std::nullopt
                               : wholeOf<std::uint64_t>(line.substr(0, space), MaxReplayFrame);
        if (!frame) return fault(i + 1, "expected \"FRAME COMMAND\"");
        // Equal frames are allowed, and such commands keep their order in the file: 10, 10, 12
        // passes, while 10, 9 is a fault on the second line.
        if (*frame < last) {
            return fault(i + 1, "frame " + std::to_string(*frame) + " comes after frame " +
                                    std::to_string(last));
        }
        // Only the first space separates the frame; the rest of the line, further spaces included,
        // goes to parseCommand.
        auto command = parseCommand(line.substr(space + 1));
        if (const auto* refusal = std::get_if<CommandRefusal>(&command)) {
            return fault(i + 1, refusal->reason);
        }
        last = *frame;
        r.commands.push_back(TimedCommand{*frame, std::get<Command>(std::move(command))});
    }
    return r;
}

// --- recording -----------------------------------------------------------------------------------

void ReplayRecorder::commandTaken(std::uint64_t frame, const Command& command) {
    if (finished()) return;
    // The command is stored before the recording can finish, so the leave or restart that ends a
    // play is part of what onFinished sees.
    replay_.commands.push_back(TimedCommand{frame, command});
    if (command.kind == CommandKind::Leave || command.kind == CommandKind::Restart) {
        finish(frame, LevelResult::Left);
    }
}

void ReplayRecorder::levelEnded(std::uint64_t frame, LevelResult result) {
    if (finished()) return;
    finish(frame, result);
}

void ReplayRecorder::finish(std::uint64_t frame, LevelResult result) {
    // Result and frame count are set before the callback runs, since it is handed this recorder
    // and may read them.
    result_ = result;
    frames_ = frame;
    if (onFinished) onFinished(*this);
}

void ReplayRecorder::leftAt(std::uint64_t frame) {
    if (finished()) return;
    // Going through commandTaken puts a leave command into the replay as well as finishing it, as
    // if the player had given it.
    commandTaken(frame, Command::leave());
}

// --- the files -----------------------------------------------------------------------------------

std::string replayFileName(const ReplayName& name) {
    // The padding sets a least width and cuts nothing: level 3 with sequence 42 begins
    // "level03-000042-", and a sequence of seven digits keeps all of them.
    std::string level = std::to_string(name.level);
    if (level.size() < 2) level.insert(0, 2 - level.size(), '0');
    std::string sequence = std::to_string(name.sequence);
    if (sequence.size() < 6) sequence.insert(0, 6 - sequence.size(), '0');
    return "level" + level + "-" + sequence + "-" + std::string(resultWord(name.result)) + "-" +
           std::to_string(name.frames) + ".replay";
}

std::optional<ReplayName> parseReplayFileName(std::string_view file) {
    constexpr std::string_view Prefix = "level";
    constexpr std::string_view Suffix = ".replay";
    if (!file.starts_with(Prefix) || !file.ends_with(Suffix)) return std::nullopt;
    // The subtraction cannot wrap: the suffix begins with a dot and the prefix has none, so the
    // two cannot overlap in a name that passed both tests.
    std::string_view rest = file.substr(Prefix.size(), file.size() - Prefix.size() - Suffix.size());
    std::array<std::string_view, 4> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dash = rest.find('-');
        // A dash must be missing at the fourth part and only there, so a name has exactly three
        // dashes.
        if ((dash == rest.npos) != (i + 1 == parts.size())) return std::nullopt;
        parts[i] = rest.substr(0, dash);
        rest = dash == rest.npos ? std::string_view{} : rest.substr(dash + 1);
    }
    ReplayName name;
    unsigned level = 0;
    std::uint64_t sequence = 0;
    std::uint64_t frames = 0;
    // Unlike wholeOf this accepts leading zeros, which the padded level and sequence need. Empty
    // text, trailing characters and overflow fail.
    const auto number = [](std::string_view text, auto& out) {
        const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
        return !text.empty() && res.ec == std::errc{} && res.ptr == text.data() + text.size();
    };
    if (!number(parts[0], level) || level >= ReplayLevels || !number(parts[1], sequence) ||
        !number(parts[3], frames)) {
        return std::nullopt;
    }
    name.level = level;
    name.sequence = sequence;
    name.frames = frames;
    if (parts[2] == "won") {
        name.result = LevelResult::Won;
    } else if (parts[2] == "lost") {
        name.result = LevelResult::Lost;
    } else if (parts[2] == "left") {
        name.result = LevelResult::Left;
    } else {
        return std::nullopt;
    }
    return name;
}

// Keeps the newest `last` plays of each level and also its fastest win, however old. The result
// runs by rising level, newest first within a level. With `last` = 2 and sequences 5, 4, 3, 2,
// where 3 and 2 are wins of 900 frames and the others losses, it keeps 5, 4 and 2.
std::vector<ReplayName> replaysToKeep(const std::vector<ReplayName>& names, std::size_t last) {
    std::map<unsigned, std::vector<ReplayName>> byLevel;
    for (const ReplayName& n : names) byLevel[n.level].push_back(n);
    std::vector<ReplayName> kept;
    for (auto& [level, plays] : byLevel) {
        std::sort(plays.begin(), plays.end(),
                  [](const ReplayName& a, const ReplayName& b) { return a.sequence > b.sequence; });
        const ReplayName* fastest = nullptr;
        for (const ReplayName& p : plays) {
            if (p.result != LevelResult::Won) continue;
            // Between wins of equal length the lower sequence counts as the fastest, so a later
            // tie does not displace the earlier play.
            if (fastest == nullptr || p.frames < fastest->frames ||
                (p.frames == fastest->frames && p.sequence < fastest->sequence)) {
                fastest = &p;
            }
        }
        for (std::size_t i = 0; i < plays.size(); ++i) {
            // Comparing addresses singles out the one fastest play, and the single test adds it
            // once even when it is among the newest. The pointer holds because plays is not
            // changed after the sort.
            if (i < last || &plays[i] == fastest) kept.push_back(plays[i]);
        }
    }
    return kept;
}

}  // namespace kelvorn
