// The player's settings: master volume, mute, fullscreen, the owners' colour palette, sending
// from several bases at once, and the window's size. They are read from a settings file of
// `key = value` lines at start and written back whole whenever the player changes one (never
// otherwise). A line the game cannot read is warned about once, naming the file and the line;
// its setting keeps its default and the other lines still apply.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/settings_file.h"
#include "platform/sound.h"
#include "rules/owner_colours.h"

namespace kelvorn {

struct SettingValues {
    int volume = Sound::MaxVolume;  // 0..100
    bool muted = false;
    bool fullscreen = false;
    Palette palette = Palette::Standard;
    bool multiSend = false;  // a drag over other own bases sends from them too
    int windowWidth = 800;   // the window's size when it is not fullscreen
    int windowHeight = 600;
    bool operator==(const SettingValues&) const = default;
};

// The settings' names, as the file and the console's `setting` command write them.
inline constexpr std::array<std::string_view, 7> SettingNames{
    "volume", "muted", "fullscreen", "palette", "multiSend", "windowWidth", "windowHeight"};

// The window sizes the settings take.
inline constexpr int MinWindowWidth = 320, MaxWindowWidth = 7680;
inline constexpr int MinWindowHeight = 240, MaxWindowHeight = 4320;

// Reads the text of a settings file: every line read sets its value; a bad line leaves the
// value before it and adds a warning that names `where` and the line.
struct SettingsReading {
    SettingValues values;
    std::vector<std::string> warnings;
};
SettingsReading readSettingsText(const std::string& text, std::string_view where);
// The text of a settings file holding `values`: a comment, then one line per setting.
std::string settingsText(const SettingValues& values);

// Sets one value by name from its text, as in the file; returns why the text was refused (the
// values are then unchanged), or an empty string.
std::string setSettingValue(SettingValues& values, std::string_view name, std::string_view text);
// A value's text, as the file writes it; empty for an unknown name.
std::string settingValueText(const SettingValues& values, std::string_view name);

class Settings {
public:
    Settings(SettingsStorage& storage, Sound& sound, Log& log);

    // Reads the settings from the storage and applies them to the sound player. When there is
    // no settings file yet, the mute choice that the old settings store kept is taken over, so
    // that nobody loses it (`legacyMuted` is asked only then).
    using LegacyMuted = std::function<std::optional<bool>()>;
    void load(const LegacyMuted& legacyMuted = {});

    const SettingValues& values() const { return values_; }
    int volume() const { return values_.volume; }
    bool muted() const { return values_.muted; }
    bool fullscreen() const { return values_.fullscreen; }
    Palette palette() const { return values_.palette; }
    bool multiSend() const { return values_.multiSend; }

    // The player's changes: each applies at once and, when it changes anything, writes the file.
    void setVolume(int percent);  // clamped to 0..100
    void setMuted(bool muted);
    void setFullscreen(bool fullscreen);
    void setPalette(Palette palette);
    void setMultiSend(bool on);
    void setWindowSize(int width, int height);  // clamped to the sizes the settings take
    // One change by name and text (the console's `setting`); returns why it was refused, or an
    // empty string.
    std::string set(std::string_view name, std::string_view text);

    // `onChange` is called after every change for as long as `owner` lives (a button, a window,
    // the front end's token); watchers whose owner has gone are dropped.
    void watch(std::weak_ptr<const void> owner, std::function<void()> onChange);
    std::size_t watchers() const { return watchers_.size(); }

    SettingsStorage& storage() const { return storage_; }

private:
    void change(const SettingValues& next);
    void apply();

    SettingsStorage& storage_;
    Sound& sound_;
    Log& log_;
    SettingValues values_;
    struct Watcher {
        std::weak_ptr<const void> owner;
        std::function<void()> onChange;
    };
    void dropGoneWatchers();
    std::vector<Watcher> watchers_;
    bool writeWarned_ = false;
};

}  // namespace kelvorn
