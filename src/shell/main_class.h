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
#include "rules/level_records.h"
#include "shell/replay_shelf.h"
#include "shell/settings.h"
#include "shell/upgrade_tables.h"

namespace kelvorn {

class MainClass : public Clip {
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

    // --- game state ----------------------------------------------------------------------------
    unsigned selectedLevel = 0;  // 0..24: the level the battle screen starts
    unsigned maxLevel = 0;       // 0..25: levels won in order; the frontier level's index
    double currentExp = 0;       // experience available for upgrades, never below 0
    int upgrade1 = 1, upgrade2 = 1, upgrade3 = 1, upgrade4 = 1, upgrade5 = 1, upgrade6 = 1,
        upgrade7 = 1, upgrade8 = 1, upgrade9 = 1;  // 1..6; 1 is not bought
    UpgradeTable costUpg1 = costUpgTable1, costUpg2 = costUpgTable2, costUpg3 = costUpgTable3,
                 costUpg4 = costUpgTable4, costUpg5 = costUpgTable5, costUpg6 = costUpgTable6,
                 costUpg7 = costUpgTable7, costUpg8 = costUpgTable8, costUpg9 = costUpgTable9;
    double increaseRateKoef = valUpg1[0];
    double unitSpeedKoef = valUpg2[0];
    double moneyKoef = valUpg3[0];
    double addMaxWarriorAmount = valUpg4[0];
    double addExpKoef = valUpg5[0];
    double reinfAmount = valUpg6[0];
    double bombDamage = valUpg7[0];
    double addPopulation = valUpg8[0];
    double bonusTimeKoef = valUpg91[0];
    double bonusMoneyKoef = valUpg92[0];
    std::array<double, LevelCount> arrayExps = arrayExpsTable;

    // Upgrade n (1..9) by number: its level field and its price table.
    int& upgrade(int n);
    const UpgradeTable& costUpg(int n) const;
    // The field behind a store key, or null for an unknown key.
    double* coefficient(std::string_view key);

    // Restore at start: every key the store holds sets the field of that name; an absent key,
    // or a stored value that is not a finite number or lies outside its field's range, leaves
    // the new-game value (with a warning for the bad ones).
    void restore();
    // Puts every field back to its new-game value.
    void resetToNewGame();
    // Erases the save store so that the next start is a new game, and starts one now.
    void clearSo();
    // Opens every level: `maxLevel` becomes at least 24.
    void openLevels();
    // The experience table as the levels pay it: the base table scaled by `addExpKoef` (the
    // experience upgrade). Restore and the shop call it whenever that coefficient changes.
    void applyExpKoef();
    // Puts upgrade n (1..9) at a level (1..6) and sets the coefficients that level gives
    // (upgrade 9 sets both ability factors; upgrade 5 also rescales the experience table).
    void setUpgradeLevel(int n, int level);
    // The progress the save store keeps: the levels won in order and the last level won at the
    // frontier. It follows `maxLevel` and `selectedLevel` at restore and at each frontier win
    // only, so that opening every level, which lasts for the run, is never saved.
    struct SavedProgress {
        unsigned maxLevel = 0;
        unsigned selectedLevel = 0;
    };
    SavedProgress savedProgress;
    // A frontier win: the saved progress takes the raised `maxLevel` and the level just won.
    void recordProgress();
    // Writes all twenty-two keys from the game state, in StoreKeys order ("maxLevel" and
    // "selectedLevel" from the saved progress); does not commit.
    void writeSave(Store& so) const;
    // Every save of the game: the whole state written and committed, so that whichever commit
    // goes through first after a failed one carries everything. False when the disk refused.
    bool saveGame();
    // The save store: one object for the shell's whole life, opened by restore (or by the first
    // call), which every writer uses.
    std::shared_ptr<Store> openStore();

    // --- records -------------------------------------------------------------------------------
    // The best time of each won level, kept in the records store ("kelvornrecords") beside the
    // save store and read when first asked for. Whatever that store holds or lacks, the progress
    // is the save store's alone.
    const LevelRecords& records();
    // A level won after `frames` frames of play: a new best time is written to the records store
    // and committed at once (a refused commit keeps it for the run, with the store's warning).
    void recordWin(unsigned level, std::uint64_t frames);
    // --- replays -------------------------------------------------------------------------------
    ReplayShelf& replays() { return replays_; }
    const ReplayShelf& replays() const { return replays_; }
    // Plays a replay in the battle screen: its level, with its upgrades for as long as it plays.
    void playReplay(Replay replay);
    // The event a screen gets just before the shell discards it.
    static constexpr std::string_view ScreenLeavingEvent = "screenLeaving";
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
    void gotoScreen(std::string_view label);
    // The preloader's play button: the timeline runs on to the splash.
    void playOn();
    // The end of the splash: one frame on, to the cover.
    void nextScreen();
    const std::string& screenName() const { return screenName_; }
    Clip* screen() const { return screen_.get(); }

    // --- services ------------------------------------------------------------------------------
    void playSnd(std::string_view cue);
    void onOverEffect(Clip* target);
    void trackPageview(std::string_view path);
    Services& services() const { return services_; }

    // --- settings ------------------------------------------------------------------------------
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    // Whether every cue is silenced. Setting it silences (or restores) the sound player at once
    // and keeps the choice in the settings file for the next run.
    bool muted() const;
    void setMuted(bool muted);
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
