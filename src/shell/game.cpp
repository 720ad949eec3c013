#include "shell/game.h"

#include "shell/screens.h"
#include "shell/shortcut_keys.h"

namespace kelvorn {

namespace {

std::unique_ptr<StoreProvider> makeStores(const GameConfig& config, Log& log) {
    if (config.saveDir.empty()) return std::make_unique<MemoryStoreProvider>();
    return std::make_unique<SqliteStoreProvider>(config.saveDir, log);
}

std::unique_ptr<SettingsStorage> makeSettingsStorage(const GameConfig& config) {
    if (config.configDir.empty()) return std::make_unique<MemorySettingsStorage>();
    return std::make_unique<FileSettingsStorage>(config.configDir);
}

}  // namespace

Game::Game(GameConfig cfg)
    : config(std::move(cfg)),
      log(config.logToStderr),
      stores(makeStores(config, log)),
      settingsStorage(makeSettingsStorage(config)),
      random(config.seed),
      services{runtime, config.sound ? *config.sound : recordingSound, *stores, tracker, random,
               log},
      main(std::make_shared<MainClass>(services, settingsStorage.get())) {
    if (!config.noSaveReason.empty()) {
        log.warn("save store: " + config.noSaveReason + "; playing without saving");
    }
    runtime.keepPositionsForDrawing = config.drawn;
    if (!config.replayDir.empty()) {
        main->replays().setFolder(config.replayDir);
    } else if (!config.saveDir.empty()) {
        main->replays().setFolder(config.saveDir / "replays");
    }
    runtime.stage->addChild(main);
    main->offerQuit(config.offerQuit);
    // Before any screen listens, so that the shortcut window takes the keys first.
    installShortcutKeys(main, *runtime.stage);
    main->restore();
    main->setScreenFactory(makeScreen);
    main->start(config.skipIntro);
}

Game::~Game() {
    // Everything the shell built refers to the services, which die with this object: drop the
    // pending tweens and the whole tree while they are still here.
    // A level still in play is left (its replay is kept) while everything it reaches is here.
    if (main) main->leaveScreen();
    runtime.tweens.killAll();
    if (main) {
        main->removeFromParent();
        main.reset();
    }
}

void Game::tick(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) runtime.tick();
}

MemoryStoreProvider* Game::memoryStores() const {
    return dynamic_cast<MemoryStoreProvider*>(stores.get());
}

}  // namespace kelvorn
