// The nine tutorials of levels 0 to 4: their starters with the delays before each window, the
// window openers, the OK handlers, tutorial 7's scripted attack, the endings, the freezing of
// tutorials 6, 7 and 9 and the normal ability values set when a tutorial ends. The rules that
// tutorials put into the base press and release and into the abilities are in
// tutorials_rules.cpp.
//
// Two decisions of this game:
// - A tutorial window never opens behind a paused level: if the player paused between two
//   tutorials, or opened the pause window during one, opening the window closes the pause fully
//   (the window slides away and the level runs again), since the player has to read the window
//   and act on the level at once.
// - A cancelled arming during an ability tutorial puts the tutorial back one step (see
//   tutorialAbilityCancelled), so the ability can always be armed again.
#include <functional>
#include <memory>
#include <string_view>

#include "abilities/interf.h"
#include "art/library.h"
#include "art/tutorial_clips.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

// Delays (seconds) between a tutorial's start and its window.
constexpr double FirstWindowDelay = 2;
constexpr double SecondWindowDelay = 4;
constexpr double ThirdWindowDelay = 3;
constexpr double EighthWindowDelay = 3;
constexpr double FourthWindowDelay = 3;
constexpr double FifthWindowDelay = 5;
constexpr double SeventhAttackDelay = 3;
constexpr double SeventhWindowDelay = 4;
constexpr double NinthWindowDelay = 3;
constexpr double SixthAttackDelay = 2;
constexpr double SixthWindowDelay = 2.5;  // after the scripted attack

// Opponent turn periods once a tutorial has ended.
constexpr double AfterSeventhTurns = 25;
constexpr double AfterNinthTurns = 25;
constexpr double AfterSixthTurns = 12;

// Cooldowns that tutorial windows put in force, in ticks.
constexpr double CatapultTutorialTime = 450;  // times the cooldown factor
constexpr double WithheldTime = 1000000;      // an ability that this tutorial does not open
constexpr double BoomTutorialTime = 10;
constexpr double BomberTutorialTime = 1;
constexpr double ReinforcementsTutorialTime = 10;

// Prices from the sixth level on, before the shop's price factor.
constexpr double CatapultPrice = 50;
constexpr double BoomPrice = 75;
constexpr double BomberPrice = 100;
constexpr double ReinforcementsPrice = 125;

// The pause window's panel leaves upwards as when the player resumes.
constexpr double PanelLeaveY = -700;

// Runs `step` on the episode after `seconds`, unless the episode is gone by then. The level's
// stop cancels every delayed call, so a restart leaves none of these behind.
void later(Episode& ep, double seconds, void (Episode::*step)()) {
    std::weak_ptr<Clip> self = ep.weak_from_this();
    ep.tweens().delayedCall(seconds, [self, step] {
        ClipPtr alive = self.lock();
        if (alive) (static_cast<Episode&>(*alive).*step)();
    });
}

ClipPtr sharedOf(Clip* clip) {
    return clip != nullptr ? clip->weak_from_this().lock() : nullptr;
}

void setShown(const ClipPtr& tut, std::string_view part, bool shown) {
    if (!tut) return;
    if (Clip* c = tut->getChildByName(part)) c->visible = shown;
}

void initLayer(const ClipPtr& tut, std::string_view part) {
    if (!tut) return;
    if (auto* layer = dynamic_cast<TutorialShade*>(tut->getChildByName(part))) layer->init();
}

}  // namespace

// --- common steps --------------------------------------------------------------------------------

void Episode::closePauseForTutorial() {
    MainInterface* h = hud();
    Clip* wnd = h != nullptr ? h->pauseWnd() : nullptr;
    if (gamePaused) {
        // The player's pause (a tutorial's own freeze comes only after its window): the level runs
        // again, with its units, as when the player resumes. The opponents' timer of the tutorial
        // levels starts only when their tutorial ends, so none is restarted here.
        gamePaused = false;
        for (const auto& unit : arrayUnitsEnemy) {
            playAllChildren(*unit);
            unit->tween.resume();
        }
        for (const auto& unit : arrayUnits) playAllChildren(*unit);
    }
    if (wnd == nullptr || !wnd->visible) return;
    if (forceUnpauseListener_ != 0) wnd->off(forceUnpauseListener_);
    forceUnpauseListener_ = 0;
    if (ClipPtr curtain = wnd->childPtr("curtain")) {
        TweenOptions fade;
        fade.delay = 0.1;
        tweens().to(curtain, 0.4, {{Prop::Alpha, 0}}, std::move(fade));
    }
    std::weak_ptr<Clip> weakWnd = wnd->weak_from_this();
    ClipPtr panel = wnd->childPtr("onlyWnd");
    if (!panel) {
        wnd->visible = false;
        return;
    }
    TweenOptions leave;
    leave.ease = Ease::BackIn;
    leave.onComplete = [weakWnd] {
        if (ClipPtr w = weakWnd.lock()) w->visible = false;
    };
    tweens().to(panel, 0.4, {{Prop::Y, PanelLeaveY}}, std::move(leave));
}

void Episode::openTutorialWindow(std::string_view clipName,
                                 std::initializer_list<std::string_view> hidden,
                                 void (Episode::*onOk)()) {
    closePauseForTutorial();
    isTut = true;
    if (tut) tut->removeFromParent();
    tut = art::create(clipName);
    for (std::string_view part : hidden) setShown(tut, part, false);
    addChild(tut);
    if (ClipPtr ok = sharedOf(tut->find("wind.okBtn"))) {
        std::weak_ptr<Clip> self = weak_from_this();
        ok->on(ev::Click, [self, onOk](Event&) {
            if (ClipPtr alive = self.lock()) (static_cast<Episode&>(*alive).*onOk)();
        });
        ok->on(ev::MouseOver, [this](Event& e) {
            if (e.currentTarget != nullptr) overMouse(*e.currentTarget);
        });
        ok->on(ev::MouseOut, [this](Event& e) {
            if (e.currentTarget != nullptr) outMouse(*e.currentTarget);
        });
    }
    mouseAviable = false;
}

bool Episode::acceptTutorialOk() {
    if (!tut) return false;
    Clip* wind = tut->getChildByName("wind");
    // The window answers once.
    if (wind == nullptr || !wind->visible) return false;
    wind->visible = false;
    tut->mouseEnabled = false;
    tut->mouseChildren = false;
    return true;
}

void Episode::removeTut() {
    if (tut) tut->removeFromParent();
    tut.reset();
    isTut = false;
}

void Episode::freezeForTutorial(bool withUnits) {
    gamePaused = true;
    if (!withUnits) return;
    for (const auto& unit : arrayUnitsEnemy) {
        unit->tween.pause();
        stopAllChildren(*unit);
    }
}

void Episode::unfreezeAfterTutorial(bool withUnits) {
    gamePaused = false;
    if (!withUnits) return;
    for (const auto& unit : arrayUnitsEnemy) {
        playAllChildren(*unit);
        unit->tween.resume();
    }
}

void Episode::setNormalValues(std::initializer_list<AbilityKind> abilities) {
    const double time = getBonusTimeKoef();
    const double price = getBonusMoneyKoef();
    for (AbilityKind a : abilities) {
        switch (a) {
            case AbilityKind::Catapult:
                catapMaxTime = catapMaxTimeConst * time;
                catapCurTime = 0;
                catapPrice = CatapultPrice * price;
                break;
            case AbilityKind::Boom:
                demogMaxTime = demogMaxTimeConst * time;
                demogCurTime = 0;
                demogPrice = BoomPrice * price;
                break;
            case AbilityKind::Bomber:
                bomberMaxTime = bomberMaxTimeConst * time;
                bomberCurTime = 0;
                bomberPrice = BomberPrice * price;
                break;
            case AbilityKind::Reinforcements:
                reinfMaxTime = reinfMaxTimeConst * time;
                reinfCurTime = 0;
                reinfPrice = ReinforcementsPrice * price;
                break;
        }
    }
}

// --- level 0: tutorials 1, 2, 3 and 8 ------------------------------------------------------------

void Episode::showTutorial1() {
    installTutorialHooks();
    isTut = true;
    tutStep = 1;
    later(*this, FirstWindowDelay, &Episode::openFirstTutorialWindow);
}

void Episode::openFirstTutorialWindow() {
    openTutorialWindow("Tutorial1", {"bg", "arr1", "arr2"}, &Episode::tryDotut1);
}

void Episode::tryDotut1() {
    if (!acceptTutorialOk()) return;
    setShown(tut, "arr1", true);
    setShown(tut, "bg", true);
    mouseAviable = true;
}

void Episode::showTutorial2() {
    installTutorialHooks();
    tutStep = 2;
    later(*this, SecondWindowDelay, &Episode::openSecondTutorialWindow);
}

void Episode::openSecondTutorialWindow() {
    openTutorialWindow("Tutorial2_new", {"bg", "arr1", "arr2"}, &Episode::tryDotut2);
}

void Episode::tryDotut2() {
    if (!acceptTutorialOk()) return;
    setShown(tut, "bg", true);
    setShown(tut, "arr1", true);
    mouseAviable = true;
}

void Episode::showTutorial3() {
    installTutorialHooks();
    tutStep = 3;
    later(*this, ThirdWindowDelay, &Episode::openThirdTutorialWindow);
}

void Episode::openThirdTutorialWindow() {
    openTutorialWindow("Tutorial3",
                       {"bg", "bg1", "bg2", "arr1", "arr2", "arr1_1", "arr1_2", "arr2_1"},
                       &Episode::tryDotut3);
}

void Episode::tryDotut3() {
    if (!acceptTutorialOk()) return;
    secondaryTutStep = 1;
    setShown(tut, "bg1", true);
    setShown(tut, "arr1_1", true);
    mouseAviable = true;
}

void Episode::showTutorial8() {
    installTutorialHooks();
    tutStep = 8;
    later(*this, EighthWindowDelay, &Episode::openEightTutorialWindow);
}

void Episode::openEightTutorialWindow() {
    openTutorialWindow("Tutorial8",
                       {"bg", "bg1", "bg2", "arr1", "arr2", "arr1_1", "arr1_2", "arr2_2"},
                       &Episode::tryDotut8);
}

void Episode::tryDotut8() {
    if (!acceptTutorialOk()) return;
    secondaryTutStep = 1;
    setShown(tut, "bg", true);
    setShown(tut, "arr1", true);
    initLayer(tut, "bg");
    initLayer(tut, "bg1");
    initLayer(tut, "bg2");
    mouseAviable = true;
}

// --- level 1: tutorials 4 and 5 ------------------------------------------------------------------

void Episode::showTutorial4() {
    installTutorialHooks();
    tutStep = 4;
    later(*this, FourthWindowDelay, &Episode::openFourthTutorialWindow);
}

void Episode::openFourthTutorialWindow() {
    openTutorialWindow("Tutorial2", {"bg"}, &Episode::tryDotut4);
}

void Episode::tryDotut4() {
    if (!acceptTutorialOk()) return;
    setShown(tut, "bg", true);
    initLayer(tut, "bg");
    mouseAviable = true;
}

void Episode::showTutorial5() {
    installTutorialHooks();
    tutStep = 5;
    later(*this, FifthWindowDelay, &Episode::openFifthTutorialWindow);
}

void Episode::openFifthTutorialWindow() {
    // The catapult charges from the level's start: it may be charged already.
    closePauseForTutorial();
    catapMaxTime = CatapultTutorialTime * getBonusTimeKoef();
    openTutorialWindow("Tutorial5", {"bg1", "bg2"}, &Episode::tryDotut5);
}

void Episode::tryDotut5() {
    if (!acceptTutorialOk()) return;
    setShown(tut, "bg1", true);
    initLayer(tut, "bg1");
    initLayer(tut, "bg2");
    mouseAviable = true;
}

// --- level 2: tutorial 7 -------------------------------------------------------------------------

void Episode::showTutorial7() {
    installTutorialHooks();
    tutStep = 7;
    isTut = true;
    mouseAviable = false;
    later(*this, SeventhAttackDelay, &Episode::attackFor7Tutorial);
    later(*this, SeventhWindowDelay, &Episode::openSeventhTutorialWindow);
}

void Episode::attackFor7Tutorial() {
    BasePtr target = getBaseByName("base2");
    attackGround(getBaseByName("base4"), target);
    attackGround(getBaseByName("base7"), target);
}

void Episode::openSeventhTutorialWindow() {
    closePauseForTutorial();
    catapMaxTime = WithheldTime;
    catapCurTime = 0;
    demogMaxTime = BoomTutorialTime;
    // The boom has counted past its short cooldown by now: its button shows charged at once.
    updateIcons();
    openTutorialWindow("Tutorial7", {"bg2", "bg1"}, &Episode::tryDotut7);
    freezeForTutorial(true);
}

void Episode::tryDotut7() {
    if (!acceptTutorialOk()) return;
    setShown(tut, "bg1", true);
    initLayer(tut, "bg1");
    initLayer(tut, "bg2");
    mouseAviable = true;
}

void Episode::continueAfter7Tutorial() {
    removeTut();
    startUpdateAI(AfterSeventhTurns);
    unfreezeAfterTutorial(true);
    setNormalValues({AbilityKind::Catapult, AbilityKind::Boom});
}

// --- level 3: tutorial 9 -------------------------------------------------------------------------

void Episode::showTutorial9() {
    installTutorialHooks();
    tutStep = 9;
    later(*this, NinthWindowDelay, &Episode::openNinthTutorialWindow);
}

void Episode::openNinthTutorialWindow() {
    closePauseForTutorial();
    bomberMaxTime = BomberTutorialTime;
    demogMaxTime = WithheldTime;
    catapMaxTime = WithheldTime;
    updateIcons();
    openTutorialWindow("Tutorial9", {"bg2", "bg1"}, &Episode::tryDotut9);
    freezeForTutorial(false);
}

void Episode::tryDotut9() {
    if (!acceptTutorialOk()) return;
    setShown(tut, "bg1", true);
    initLayer(tut, "bg1");
    initLayer(tut, "bg2");
    mouseAviable = true;
}

void Episode::continueAfter9Tutorial() {
    removeTut();
    startUpdateAI(AfterNinthTurns);
    unfreezeAfterTutorial(false);
    setNormalValues({AbilityKind::Catapult, AbilityKind::Boom, AbilityKind::Bomber});
}

// --- level 4: tutorial 6 -------------------------------------------------------------------------

void Episode::showTutorial6() {
    installTutorialHooks();
    tutStep = 6;
    later(*this, SixthAttackDelay, &Episode::openSixthTutorialWindow);
}

void Episode::openSixthTutorialWindow() {
    closePauseForTutorial();
    attackGround(getBaseByName("base7"), getBaseByName("base6"));
    isTut = true;
    mouseAviable = false;
    later(*this, SixthWindowDelay, &Episode::openSixthTutorialWindow2);
}

void Episode::openSixthTutorialWindow2() {
    closePauseForTutorial();
    reinfMaxTime = ReinforcementsTutorialTime;
    openTutorialWindow("Tutorial6", {"bg1", "bg2"}, &Episode::tryDotut6);
    mouseAviable = false;
    freezeForTutorial(true);
}

void Episode::tryDotut6() {
    if (!acceptTutorialOk()) return;
    setShown(tut, "bg1", true);
    initLayer(tut, "bg1");
    initLayer(tut, "bg2");
    mouseAviable = true;
    // The reinforcements have counted past their short cooldown: the button shows charged.
    updateIcons();
}

void Episode::continueAfter6Tutorial() {
    removeTut();
    startUpdateAI(AfterSixthTurns);
    unfreezeAfterTutorial(true);
    setNormalValues({AbilityKind::Catapult, AbilityKind::Boom, AbilityKind::Bomber,
                     AbilityKind::Reinforcements});
}

}  // namespace kelvorn
