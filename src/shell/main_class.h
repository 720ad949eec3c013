// The shell: the application's root clip, one per game. It owns the game state that
// outlives a level (which level to play, progress, experience, upgrades and the coefficients they
// set), restores it from the save store "kelvornstore" at start, shows one screen at a time by
// frame label, and offers the services every screen calls: sound cues, the hover effect and page
// tracking.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/services.h"
#include "platform/settings_file.h"
#include "rules/game_progress.h"
#include "rules/level_records.h"
#include "rules/replay_shelf.h"
#include "rules/settings.h"
#include "rules/upgrade_tables.h"
#include "widgets/game_shell.h"

namespace kelvorn {

class MainClass : public Clip, public GameProgress, public GameShell {
public:
    // The name of the save store, and its twenty-two keys in the order the shop writes them
    // ("maxLevel" and "selectedLevel" first, which only the episode writes).
    static constexpr std::string_view StoreName = "kelvornstore";
    static const std::array<std::string_view, 22> StoreKeys;
    // The player's settings live apart from the progress, so erasing the save keeps them. They
    // are kept in the settings file now; earlier the store "kelvornsettings" held the one
    // setting there was, "muted" (1 muted, 0 sound on), which the first start with a settings
    // file takes over.
    static constexpr std::string_view SettingsStoreName = "kelvornsettings";
    static constexpr std::string_view MutedKey = "muted";
    // The event the shell sends itself whenever the start-up work reports progress.
    static constexpr std::string_view LoadProgressEvent = "loadProgress";

    // The screens, in the shell's frame order: the preloader and the splash carry no label.
    static constexpr std::array<std::string_view, 8> ScreenNames{
        "preloader", "splash", "cover", "sl", "shop", "game", "restart", "final"};

    // The settings are read from `settingsStorage` (null: settings kept for the run only).
    explicit MainClass(Services& services, SettingsStorage* settingsStorage = nullptr);
    ~MainClass() override;

    // --- game state (GameProgress: the fields, the upgrades by number, the new game) ---------
    GameProgress& progress() override { return *this; }
    const GameProgress& progress() const override { return *this; }
    // The field behind a store key, or null for an unknown key.
    double* coefficient(std::string_view key);

    // Restore at start: every key the store holds sets the field of that name; an absent key,
    // or a stored value that is not a finite number or lies outside its field's range, leaves
    // the new-game value (with a warning for the bad ones).
    void restore();
    // Erases the save store so that the next start is a new game, and starts one now.
    void clearSo();
    // Every save of the game: the whole state written and committed, so that whichever commit
    // goes through first after a failed one carries everything. False when the disk refused.
    bool saveGame() override;
    // The save store: one object for the shell's whole life, opened by restore (or by the first
    // call), which every writer uses.
    std::shared_ptr<Store> openStore() override;

    // --- records -------------------------------------------------------------------------------
    // The best time of each won level, kept in the records store ("kelvornrecords") beside the
    // save store and read when first asked for. Whatever that store holds or lacks, the progress
    // is the save store's alone.
    const LevelRecords& records();
    // A level won after `frames` frames of play: a new best time is written to the records store
    // and committed at once (a refused commit keeps it for the run, with the store's warning).
    void recordWin(unsigned level, std::uint64_t frames) override;
    // --- replays -------------------------------------------------------------------------------
    ReplayShelf& replays() override { return replays_; }
    const ReplayShelf& replays() const { return replays_; }
    // Plays a replay in the battle screen: its level, with its upgrades for as long as it plays.
    void playReplay(Replay replay);
    // The current screen is discarded (the game is closing): it hears ScreenLeavingEvent first.
    void leaveScreen();

    // --- screens -------------------------------------------------------------------------------
    // Builds the clip of a screen when its label is entered. The game wires the real screens;
    // by default every screen is a plain labelled clip.
    using ScreenFactory = std::function<ClipPtr(MainClass&, std::string_view label)>;
    void setScreenFactory(ScreenFactory factory) { screenFactory_ = std::move(factory); }

    // Starts the shell at its first frame (the preloader), or at the cover when `skipIntro`.
    // The player's settings (the sound) are read from their store first.
    void start(bool skipIntro);
    // Go to a screen by label: "cover", "sl", "shop", "game", "restart" or "final". The old
    // screen is discarded first; "restart" goes straight on to "game".
    void gotoScreen(std::string_view label) override;
    // The preloader's play button: the timeline runs on to the splash.
    void playOn();
    // The end of the splash: one frame on, to the cover.
    void nextScreen();
    const std::string& screenName() const { return screenName_; }
    Clip* screen() const override { return screen_.get(); }

    // --- services ------------------------------------------------------------------------------
    void playSnd(std::string_view cue) override;
    void onOverEffect(Clip* target) override;
    void trackPageview(std::string_view path) override;
    Services& services() const override { return services_; }

    // --- settings ------------------------------------------------------------------------------
    Settings& settings() override { return settings_; }
    const Settings& settings() const override { return settings_; }
    // Whether every cue is silenced. Setting it silences (or restores) the sound player at once
    // and keeps the choice in the settings file for the next run.
    bool muted() const override;
    void setMuted(bool muted) override;
    // Reads the settings and applies them (the sound player's volume and mute). Without a
    // settings file the mute choice of the old settings store is taken over.
    void restoreSettings();

    // --- leaving the game ------------------------------------------------------------------------
    // The desktop game offers a quit control on the cover; the headless game ends with its input.
    void offerQuit(bool offered) { quitOffered_ = offered; }
    bool quitOffered() const { return quitOffered_; }
    // The player asked to leave the game (the front end closes when it sees it).
    void quit() { quitRequested_ = quitOffered_; }
    bool quitRequested() const { return quitRequested_; }

    // --- start-up work -------------------------------------------------------------------------
    // The front end reports the work it does before play (drawing the art, making the sounds)
    // as `done` of `total` steps; each report sends LoadProgressEvent to the shell. Report the
    // total before the first tick; with nothing reported there is nothing to wait for, so the
    // loading counts as finished from the start (the headless game).
    void setLoadProgress(std::size_t done, std::size_t total);
    std::size_t loadDone() const { return loadDone_; }
    std::size_t loadTotal() const { return loadTotal_; }
    bool loadFinished() const { return loadDone_ >= loadTotal_; }
    // From 0 to 1; 1 once finished.
    double loadFraction() const;

private:
    void showScreen(std::string_view name);

    Services& services_;
    std::shared_ptr<Store> store_;
    // Opens the records store and reads it, once.
    Store& recordsStore();
    std::shared_ptr<Store> recordsStore_;
    LevelRecords records_{LevelCount};
    std::unique_ptr<SettingsStorage> ownSettingsStorage_;  // when none is handed in
    Settings settings_;
    ReplayShelf replays_;
    bool quitOffered_ = false;
    bool quitRequested_ = false;
    ScreenFactory screenFactory_;
    ClipPtr screen_;
    std::string screenName_;
    std::size_t loadDone_ = 0;
    std::size_t loadTotal_ = 0;
};

}  // namespace kelvorn
