// The battle screen's host: registers the levels, builds the selected level's scene and the HUD
// above it, and is the one way from the running level back to the shell.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abilities/interf.h"
#include "battlefield/episode.h"
#include "platform/display.h"
#include "platform/services.h"

namespace kelvorn {

class MainClass;

// How to make a scene: with the seam pieces and what the level reaches outside itself.
using SceneMaker = std::function<std::shared_ptr<Episode>(Services&, EpisodeLinks)>;

// A registry entry: how to make the scene, its name, its type and the player's starting money.
struct SceneRecord {
    SceneMaker scene;
    std::string nam;
    std::string type;
    double money = 0;
};

class GameLevel : public Clip {
public:
    GameLevel(Services& services, MainClass& shell);
    ~GameLevel() override;

    ClipPtr gameContainer;
    ClipPtr allContainer;
    std::shared_ptr<Episode> currentScen;
    unsigned selectedLevel = 0;
    std::vector<SceneRecord> arrayScenes;

    void init();
    void registerScene(SceneMaker scene, std::string nam, std::string type, double money);
    void startGame();
    void initScene(unsigned index);
    void preOnInit(Event& event);
    void closeScene(unsigned index = 1);

    void gotoCover();
    void onRestart();
    void gotoNextLevel();
    void gotoSL();
    void gotoShop();
    void gotoFin();

    unsigned getSelectedLevel() const;
    void setNextSelectedLevel();
    unsigned getMaxLevel() const;
    unsigned setNextMaxLevel();
    unsigned getTotalLevel() const;
    void setNewExp(double amount);
    void playSnd(std::string_view cue);

    MainClass& shell() const { return shell_; }
    Services& services() const { return services_; }
    // The HUD above the level, or null before the level is built and once the screen has left.
    MainInterface* hud() const { return hudControls_.hud(); }
    HudControls& hudControls() { return hudControls_; }

protected:
    void onAddedToStage() override;

private:
    // Asks the shell for a screen; this host outlives the call until the next frame.
    void leaveFor(std::string_view label);

    Services& services_;
    MainClass& shell_;
    bool initialised_ = false;
    ListenerId loadedListener_ = 0;
    HudControls hudControls_{*this};
};

// The battle screen the shell shows, or null while it shows another screen.
GameLevel* shownBattle(const MainClass& shell);

}  // namespace kelvorn
