// Where the player's settings are kept: a small text file of `key = value` lines that the player
// may edit by hand. The file is read whole at start and replaced whole when a setting changes.
// The memory version serves the tests and the headless game, which never touch the player's file
// unless told where it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kelvorn {

class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;

    struct Contents {
        enum class State { Missing, Read, Unreadable } state = State::Missing;
        std::string text;   // the file's text when read
        std::string error;  // why it could not be read
    };
    virtual Contents read() = 0;
    // Replaces the whole text; returns why it failed, or an empty string when it is written.
    virtual std::string write(const std::string& text) = 0;
    // Names the file in warnings.
    virtual std::string where() const = 0;
};

// The file `dir`/settings.ini. A write goes to a temporary file beside it, which then takes the
// file's place, so a crash mid-write leaves the old settings or the new, never half of them. The
// directory is made when first written.
class FileSettingsStorage final : public SettingsStorage {
public:
    static constexpr const char* FileName = "settings.ini";
    explicit FileSettingsStorage(const std::filesystem::path& dir) : file_(dir / FileName) {}
    Contents read() override;
    std::string write(const std::string& text) override;
    std::string where() const override { return file_.string(); }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// Settings held for the run only; `text` starts the way a file would (none: no file).
class MemorySettingsStorage final : public SettingsStorage {
public:
    explicit MemorySettingsStorage(std::optional<std::string> text = std::nullopt)
        : text_(std::move(text)) {}
    Contents read() override;
    std::string write(const std::string& text) override;
    std::string where() const override { return "settings (kept for this run)"; }
    const std::optional<std::string>& text() const { return text_; }
    int writes() const { return writes_; }

private:
    std::optional<std::string> text_;
    int writes_ = 0;
};

// The directory of the settings file: $XDG_CONFIG_HOME/kelvorn when XDG_CONFIG_HOME is an
// absolute path, else ~/.config/kelvorn, where ~ is $HOME or, when HOME is unset or not an
// absolute path, the home directory of the user the game runs as; nothing when there is no home
// at all (the settings then hold for the run only).
std::optional<std::filesystem::path> defaultConfigDir();

}  // namespace kelvorn
