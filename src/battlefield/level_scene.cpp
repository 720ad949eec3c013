/*
 * Builds a level as a tree of clips and starts it in stages. The constructor places ground,
 * markers and bases as named children; on the first frame setupScene looks those children up by
 * name to declare bases and routes, then signals. The start routine is left in onInit for later,
 * so the level's own steps come after its bases exist.
 */
#include "battlefield/level_scene.h"

#include <array>

#include "art/library.h"
#include "battlefield/level_decorations.h"
#include "battlefield/scene1_4.h"

namespace kelvorn {

namespace {
constexpr std::string_view SceneLoaded = "SceneLoaded";

// The air type is tested first, so an air base that grows nothing still gets the air art and not
// the mine's.
std::string_view baseArt(const BaseDef& base) {
    if (base.type == basetype::Air) return "BaseAir";
    return base.increment == 0 ? "BaseMine" : "BaseGround";
}
}  // namespace

// def is kept by reference and read again by the set-up script and the start routine, so the
// record must outlive the scene.
LevelScene::LevelScene(Services& services, const LevelDef& def, EpisodeLinks links)
    : Episode(services, links), def_(def) {
    name = def.sceneClass;
    auto ground = Clip::make("ground", "LevelGround:" + std::to_string(def.index));
    ground->boundsW = DEFAULT_WIDTH;
    ground->boundsH = DEFAULT_HEIGHT;
    ground->mouseEnabled = false;
    addChild(ground);
    // Hidden, but needed as children: setupScene finds the waypoints of the routes by these names.
    for (const NamedPoint& m : def.markerPositions) {
        auto marker = Clip::make(m.name);
        marker->x = m.pos.x;
        marker->y = m.pos.y;
        marker->visible = false;
        marker->mouseEnabled = false;
        addChild(marker);
    }
    for (const BaseDef& b : def.bases) {
        auto clip = art::create(baseArt(b));
        clip->name = b.name;
        const Point p = positionOf(def, b.name);
        clip->x = p.x;
        clip->y = p.y;
        addChild(clip);
    }
    // Comes after the ground is added, because the water is inserted at layer 1, directly above
    // it.
    addLevelDecorations(*this, def);
    setMineCoins(mineCoinCount(def));
    // The set-up script runs on the scene's first displayed frame, never inside construction,
    // so the host's subscription to "SceneLoaded" is in place before the signal comes.
    setFrameScript(1, [this](Clip&) { setupScene(); });
}

void LevelScene::setupScene() {
    try {
        for (const BaseDef& b : def_.bases) {
            std::vector<Route> routes;
            routes.reserve(b.routes.size());
            for (const RouteDef& r : b.routes) {
                Route route;
                route.name = r.target;
                // A path runs from the base through its markers to the target; with two markers it
                // holds four clips.
                route.path.push_back(childPtr(b.name));
                for (const std::string& m : r.markers) route.path.push_back(childPtr(m));
                route.path.push_back(childPtr(r.target));
                routes.push_back(std::move(route));
            }
            addNewBase(childPtr(b.name), b.name, b.type, b.warriors, b.cap, b.owner, b.increment,
                       std::move(routes));
        }
    } catch (const GameError& e) {
        // A broken level stays unbuilt: no start signal.
        logLine(e.what());
        return;
    }
    // Stored before the signal, so that whoever answers it finds the routine in place.
    onInit = [this] { runStartRoutine(); };
    emit(SceneLoaded);
}

void LevelScene::runStartRoutine() {
    startScene();
    for (const StartStep& step : def_.start) {
        switch (step.kind) {
            case StartStep::Kind::Action:
                levelStarted = true;
                break;
            case StartStep::Kind::ShowTutorial:
                startLevelTutorial(static_cast<int>(step.arg));
                break;
            case StartStep::Kind::HideBonuses:
                hideAbilityButtons(static_cast<int>(step.arg));
                break;
            case StartStep::Kind::StartUpdateAI:
                startOpponentTimer(step.arg);
                break;
        }
    }
}

void LevelScene::startLevelTutorial(int n) {
    startTutorial(n);
}

std::shared_ptr<Episode> makeLevelScene(Services& services, const LevelDef& def,
                                        EpisodeLinks links) {
    if (def.sceneClass == "Scene1_4") return std::make_shared<Scene1_4>(services, def, links);
    return std::make_shared<LevelScene>(services, def, links);
}

}  // namespace kelvorn
