// One whole game: the seam pieces, the runtime and the shell, put together the same way for the
// window, the headless console and the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services.h"
#include "shell/main_class.h"

namespace kelvorn {

struct GameConfig {
    std::uint64_t seed = 1;
    // Where the SQLite save store lives; empty keeps the store in memory (tests).
    std::filesystem::path saveDir;
    // Why the game plays without saving (saveDir is empty for want of a place to save): the game
    // says so once, as a warning, when it starts. Empty for a store in memory by choice.
    std::string noSaveReason;
    bool skipIntro = false;
    bool logToStderr = true;
    // The sound player; null records the cues (headless and tests).
    Sound* sound = nullptr;
    // Where the settings file lives; empty keeps the settings for the run only (headless and
    // tests never read nor write the player's own file unless told where it is).
    std::filesystem::path configDir;
    // The cover offers a quit control (the desktop game).
    bool offerQuit = false;
    // Something draws the frames between ticks (the window): the runtime keeps the positions
    // at the start of each tick for it.
    bool drawn = false;
    // Where the replays are written: empty, `replays` under the save directory (none when the
    // store is in memory).
    std::filesystem::path replayDir;
};

class Game {
public:
    explicit Game(GameConfig config);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Advances n frames.
    void tick(std::uint64_t n = 1);

    GameConfig config;
    Log log;
    RecordingSound recordingSound;
    Runtime runtime;
    std::unique_ptr<StoreProvider> stores;
    std::unique_ptr<SettingsStorage> settingsStorage;
    LogTracker tracker{log};
    SeededRandom random;
    Services services;
    std::shared_ptr<MainClass> main;

    MemoryStoreProvider* memoryStores() const;  // null when the store is on disk
};

}  // namespace kelvorn
