/*
 * Holds the settings in force and turns them to text and back. On load the stored text goes
 * through inih, which pulls lines from a LineReader and hands each pair back to the same object;
 * setSettingValue then checks the value, as it also does for Settings::set. The setters and set
 * all end in change, which stores the values, applies the sound ones, writes the file and tells
 * the watchers, in that order. A bad line in the file costs a warning, and the rest of the file
 * still counts.
 */
#include "rules/settings.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <set>

namespace kelvorn {

namespace {

// The sizes are compared first because this form of std::equal reads b as far as a goes. The casts
// are needed since tolower is undefined for negative char values.
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Nothing, rather than false, for any other word, so that a misspelt value is refused instead of
// switching something off.
std::optional<bool> readSwitch(std::string_view text) {
    for (std::string_view on : {"true", "on", "yes", "1"}) {
        if (sameWord(text, on)) return true;
    }
    for (std::string_view off : {"false", "off", "no", "0"}) {
        if (sameWord(text, off)) return false;
    }
    return std::nullopt;
}

// The whole text must be the number: "80%" stops at the percent sign and is refused, as are a
// leading space or plus and a number too big for int. "-5" is read, and left to the caller's range
// check.
std::optional<int> readWhole(std::string_view text) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    if (text.empty() || res.ec != std::errc{} || res.ptr != end) return std::nullopt;
    return v;
}

std::string rangeText(int lo, int hi) {
    return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

// The one spelling of a setting's name, or nothing for a name the game does not know.
std::optional<std::string_view> knownName(std::string_view name) {
    for (std::string_view known : SettingNames) {
        if (sameWord(name, known)) return known;
    }
    return std::nullopt;
}

std::string allNames() {
    std::string out;
    for (std::string_view name : SettingNames) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// Feeds inih one line at a time from a string and keeps count of the lines, so that what the
// handler is given can be traced to its line. A line longer than inih's buffer comes in pieces,
// all of the same line.
struct LineReader {
    // Both the text and the name of its source are referred to, not copied, and must outlive the
    // reader.
    LineReader(const std::string& t, std::string_view w) : text(t), where(w) {}

    const std::string& text;
    std::string_view where;
    std::size_t pos = 0;
    int line = 0;
    bool midLine = false;  // the last piece did not end its line
    // The line being handled: whether it holds something that should be a `key = value` line,
    // and whether inih handed a pair of it to the handler.
    bool content = false;
    bool handled = false;
    SettingValues values;
    std::vector<std::string> warnings;
    std::set<int> warnedLines;

    void warn(const std::string& what) {
        if (!warnedLines.insert(line).second) return;  // one warning for each line
        warnings.push_back("settings: " + std::string(where) + ":" + std::to_string(line) + ": " +
                           what);
    }

    // Done with the line just handled: content that gave no pair is not a setting line.
    void finishLine() {
        if (content && !handled) warn("not a 'key = value' line; ignored");
        content = false;
        handled = false;
    }

    // Keeps the contract of fgets: at most size - 1 bytes and a terminator, the newline included,
    // and null at the end. inih hands over a line's pair only after this returns, so a line can be
    // judged no earlier than the following call.
    char* next(char* out, int size) {
        if (!midLine) finishLine();
        if (pos >= text.size() || size <= 1) {
            // Text without a final newline leaves midLine set, so the check above was skipped and
            // the last line is judged here.
            if (midLine) finishLine();
            midLine = false;
            return nullptr;
        }
        const std::size_t room = static_cast<std::size_t>(size - 1);
        std::size_t n = 0;
        while (n < room && pos + n < text.size()) {
            if (text[pos + n++] == '\n') break;
        }
        std::memcpy(out, text.data() + pos, n);
        out[n] = '\0';
        // Only the first piece of a line counts it and decides whether it has content. With size
        // 10, a line of 12 characters and its newline comes as 9 and then 4 bytes, yet is one
        // line.
        if (!midLine) {
            ++line;
            // Blank lines, comments and section headings hold no setting.
            std::size_t i = 0;
            while (i < n && std::isspace(static_cast<unsigned char>(out[i]))) ++i;
            // A byte-order mark may open the file.
            if (line == 1 && n - i >= 3 && std::memcmp(out + i, "\xEF\xBB\xBF", 3) == 0) i += 3;
            content = i < n && out[i] != ';' && out[i] != '#' && out[i] != '[';
        }
        pos += n;
        midLine = n > 0 && out[n - 1] != '\n';
        return out;
    }

    void pair(std::string_view name, std::string_view value) {
        // Set even when the pair is refused below: the line did have the right form.
        handled = true;
        const std::optional<std::string_view> known = knownName(name);
        if (!known) {
            warn("unknown setting '" + std::string(name) + "' (the settings are " + allNames() +
                 "); ignored");
            return;
        }
        // Tried on a copy, so a refusal leaves the earlier value standing: "volume = 50" followed
        // by "volume = loud" keeps 50. Of several accepted values for one name, the last wins.
        SettingValues next = values;
        const std::string refused = setSettingValue(next, *known, value);
        if (!refused.empty()) {
            warn(refused + "; " + std::string(*known) + " keeps " +
                 settingValueText(values, *known));
            return;
        }
        values = next;
    }
};

char* readLine(char* out, int size, void* stream) {
    return static_cast<LineReader*>(stream)->next(out, size);
}

// The section is ignored, so a setting counts under any heading. The result is non-zero even for a
// refused pair, because inih takes zero for an error.
int onPair(void* user, const char* /*section*/, const char* name, const char* value) {
    static_cast<LineReader*>(user)->pair(name ? name : "", value ? value : "");
    return 1;
}

}  // namespace

// Returns an empty string on success, otherwise the reason for the refusal, with values untouched.
// Names are compared exactly here, so callers first bring them to their known spelling with
// knownName.
std::string setSettingValue(SettingValues& values, std::string_view name, std::string_view text) {
    const std::string said = std::string(name) + " = " + std::string(text);
    auto whole = [&](int& field, int lo, int hi) -> std::string {
        const std::optional<int> v = readWhole(text);
        // Two separate refusals: for volume, "12x" is not a whole number, while "-1" is one but
        // lies out of range.
        if (!v) return said + " is not " + rangeText(lo, hi);
        if (*v < lo || *v > hi) return said + " is out of range (" + rangeText(lo, hi) + ")";
        field = *v;
        return {};
    };
    auto onOff = [&](bool& field) -> std::string {
        const std::optional<bool> v = readSwitch(text);
        if (!v) return said + " is neither true nor false (on/off, yes/no, 1/0 also do)";
        field = *v;
        return {};
    };
    if (name == "volume") return whole(values.volume, 0, Sound::MaxVolume);
    if (name == "muted") return onOff(values.muted);
    if (name == "fullscreen") return onOff(values.fullscreen);
    if (name == "multiSend") return onOff(values.multiSend);
    if (name == "windowWidth") return whole(values.windowWidth, MinWindowWidth, MaxWindowWidth);
    if (name == "windowHeight") {
        return whole(values.windowHeight, MinWindowHeight, MaxWindowHeight);
    }
    if (name == "palette") {
        const std::optional<Palette> p = paletteFromName(text);
        if (!p) return said + " is neither standard nor colour-blind";
        values.palette = *p;
        return {};
    }
    // Settings::set passes an unknown name on as it was given, and it ends here.
    return "unknown setting '" + std::string(name) + "' (the settings are " + allNames() + ")";
}

// What this gives must be readable by setSettingValue, or a saved setting would be refused on the
// next load. A new setting needs a branch in both and an entry in SettingNames.
std::string settingValueText(const SettingValues& values, std::string_view name) {
    auto onOff = [](bool v) { return std::string(v ? "true" : "false"); };
    if (name == "volume") return std::to_string(values.volume);
    if (name == "muted") return onOff(values.muted);
    if (name == "fullscreen") return onOff(values.fullscreen);
    if (name == "palette") return std::string(paletteName(values.palette));
    if (name == "multiSend") return onOff(values.multiSend);
    if (name == "windowWidth") return std::to_string(values.windowWidth);
    if (name == "windowHeight") return std::to_string(values.windowHeight);
    return {};
}

// One reader serves as both stream and user, so its line count is that of the pair being handled.
SettingsReading readSettingsText(const std::string& text, std::string_view where) {
    LineReader reader(text, where);
    ini_parse_stream(readLine, &reader, onPair, &reader);
    return {reader.values, std::move(reader.warnings)};
}

// The text is built from the values alone, so comments and unknown names added to the file by hand
// do not survive a rewrite.
std::string settingsText(const SettingValues& values) {
    std::string out =
        "# Kelvorn's settings: one 'key = value' a line. The game rewrites this file when a\n"
        "# setting is changed in the game. volume is 0 to 100; muted, fullscreen and multiSend\n"
        "# are true or false; palette is standard or colour-blind.\n";
    for (std::string_view name : SettingNames) {
        out += std::string(name) + " = " + settingValueText(values, name) + "\n";
    }
    return out;
}

// All three are held by reference and must outlive this object.
Settings::Settings(SettingsStorage& storage, Sound& sound, Log& log)
    : storage_(storage), sound_(sound), log_(log) {}

// Starts from the defaults, so a setting the file does not name gets its default, not the value
// held before. Nothing is written and no watcher is called.
void Settings::load(const LegacyMuted& legacyMuted) {
    const SettingsStorage::Contents contents = storage_.read();
    SettingValues values;
    switch (contents.state) {
        case SettingsStorage::Contents::State::Missing:
            // The first start with a settings file: the old store's mute choice carries over.
            if (legacyMuted) {
                // The old choice is asked for only when there is no file; once one exists, its own
                // muted line or the default decides.
                if (const std::optional<bool> muted = legacyMuted()) values.muted = *muted;
            }
            break;
        case SettingsStorage::Contents::State::Unreadable:
            log_.warn("settings: cannot read " + storage_.where() + " (" + contents.error +
                      "); the defaults apply");
            break;
        case SettingsStorage::Contents::State::Read: {
            SettingsReading reading = readSettingsText(contents.text, storage_.where());
            for (const std::string& w : reading.warnings) log_.warn(w);
            values = reading.values;
            break;
        }
    }
    values_ = values;
    apply();
}

// Volume and mute are the only settings pushed from here.
void Settings::apply() {
    sound_.setVolume(values_.volume);
    sound_.setMuted(values_.muted);
}

// Equal values end here with no write and no notice, which also stops a watcher that sets the same
// value again from going round forever. Watchers run last and so already see the new values.
void Settings::change(const SettingValues& next) {
    if (next == values_) return;
    values_ = next;
    apply();
    const std::string failure = storage_.write(settingsText(values_));
    // Each change tries the write again, but only the first failure is logged.
    if (!failure.empty() && !writeWarned_) {
        writeWarned_ = true;
        log_.warn("settings: " + failure + "; the settings hold for this run only");
    }
    dropGoneWatchers();
    // A copy: a watcher may add watchers or change what its owner holds.
    const std::vector<Watcher> watchers = watchers_;
    for (const Watcher& w : watchers) {
        // The lock keeps the owner alive while its function runs; an owner that went away during
        // an earlier watcher's call is skipped.
        if (const std::shared_ptr<const void> alive = w.owner.lock()) w.onChange();
    }
}

void Settings::dropGoneWatchers() {
    std::erase_if(watchers_, [](const Watcher& w) { return w.owner.expired(); });
}

// Clamps where set refuses: setVolume(-5) gives 0, but set with the text "-5" changes nothing and
// returns the reason.
void Settings::setVolume(int percent) {
    SettingValues next = values_;
    next.volume = std::clamp(percent, 0, Sound::MaxVolume);
    change(next);
}

void Settings::setMuted(bool muted) {
    SettingValues next = values_;
    next.muted = muted;
    change(next);
}

void Settings::setFullscreen(bool fullscreen) {
    SettingValues next = values_;
    next.fullscreen = fullscreen;
    change(next);
}

void Settings::setPalette(Palette palette) {
    SettingValues next = values_;
    next.palette = palette;
    change(next);
}

void Settings::setMultiSend(bool on) {
    SettingValues next = values_;
    next.multiSend = on;
    change(next);
}

// Both sides go in one change, so a resize makes one write and one round of the watchers.
void Settings::setWindowSize(int width, int height) {
    SettingValues next = values_;
    next.windowWidth = std::clamp(width, MinWindowWidth, MaxWindowWidth);
    next.windowHeight = std::clamp(height, MinWindowHeight, MaxWindowHeight);
    change(next);
}

std::string Settings::set(std::string_view name, std::string_view text) {
    const std::optional<std::string_view> known = knownName(name);
    SettingValues next = values_;
    const std::string refused = setSettingValue(next, known.value_or(name), text);
    if (!refused.empty()) return refused;
    change(next);
    return {};
}

// An owner already gone, or an empty pointer, is not registered. Clearing out here as well keeps
// the list from growing while no setting changes.
void Settings::watch(std::weak_ptr<const void> owner, std::function<void()> onChange) {
    dropGoneWatchers();
    if (onChange && !owner.expired()) watchers_.push_back({std::move(owner), std::move(onChange)});
}

}  // namespace kelvorn
