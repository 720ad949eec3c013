#include "battlefield/scene1_4.h"

#include "art/library.h"
#include "art/reactive_clips.h"
#include "levels/decorations.h"

namespace kelvorn {

namespace {
// The props lie just above the ground, below every base, so a base that the ant swims past keeps
// taking its presses.
constexpr int PropsLayer = 1;
}  // namespace

Scene1_4::Scene1_4(Services& services, const LevelDef& def, EpisodeLinks links)
    : LevelScene(services, def, links),
      apple1Coord(decor::AppleSpots.begin(), decor::AppleSpots.end()) {
    ant = art::create("l5_swim_object1");
    ant->name = "ant";
    ant->x = decor::AntStart.x;
    ant->y = decor::AntStart.y;
    addChildAt(ant, PropsLayer);

    // Its leaving animation ends: on to its next spot, while it is still this level's.
    apple = art::makeApple([this](Clip& left) {
        if (left.parent() == this) relocateApple1();
    });
    apple->name = "apple";
    apple->x = apple1Coord[0].x;
    apple->y = apple1Coord[0].y;
    addChildAt(apple, PropsLayer);
}

void Scene1_4::setupScene() {
    try {
        setupProps();
    } catch (const GameError& e) {
        // A broken level stays unbuilt: no start signal.
        logLine(e.what());
        return;
    }
    LevelScene::setupScene();
}

void Scene1_4::setupProps() {
    apple1Coord.assign(decor::AppleSpots.begin(), decor::AppleSpots.end());
    apple1Count = 1;
    indexApple1 = 0;

    ActivatorOptions appleClick;
    appleClick.onClick = [this] {
        if (apple1Count > 0) {
            apple->gotoAndStop(2);
            --apple1Count;
        } else {
            apple1Count = 2;
            apple->gotoAndStop(3);
        }
    };
    addNewActivator("apple", apple, appleClick);

    swimAnt(0);

    ActivatorOptions antClick;
    antClick.onClick = [this] {
        if (ant->currentFrame() == 1) ant->gotoAndStop(2);
    };
    addNewActivator("ant", ant, antClick);
}

void Scene1_4::relocateApple1() {
    ++indexApple1;
    if (indexApple1 >= static_cast<int>(apple1Coord.size())) indexApple1 = 0;
    apple->x = apple1Coord[static_cast<std::size_t>(indexApple1)].x;
    apple->y = apple1Coord[static_cast<std::size_t>(indexApple1)].y;
    apple->gotoAndStop(1);
}

void Scene1_4::rechargeAnt() {
    ant->x = decor::AntRestart.x;
    ant->y = decor::AntRestart.y;
    ant->gotoAndStop(1);
    swimAnt(RestSeconds);
}

// One swim from wherever the ant is when it sets out; its end starts the next. The swims go on
// through a pause and end only with the level's tweens.
void Scene1_4::swimAnt(double delay) {
    TweenOptions options;
    options.ease = Ease::Linear;
    options.delay = delay;
    options.onComplete = [weak = weak_from_this()] {
        if (auto self = weak.lock()) static_cast<Scene1_4&>(*self).rechargeAnt();
    };
    tweens().through(ant, SwimSeconds,
                     std::vector<Point>(decor::AntSwimPoints.begin(), decor::AntSwimPoints.end()),
                     std::move(options));
}

}  // namespace kelvorn
