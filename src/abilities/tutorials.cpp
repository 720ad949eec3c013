// The runner of the nine tutorials of levels 0 to 4 (their table is tutorial_script.cpp): the
// start with the wait before each window and the scripted opponent attacks, the window, OK, the
// end, the freezing of tutorials 6, 7 and 9 and the normal ability values set when a tutorial
// ends. The rules that tutorials put into the base press and release and into the abilities are
// in tutorials_rules.cpp.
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
#include "abilities/tutorial_script.h"
#include "art/library.h"
#include "art/tutorial_clips.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

// The pause window's panel leaves upwards as when the player resumes.
constexpr double PanelLeaveY = -700;

ClipPtr sharedOf(Clip* clip) {
    return clip != nullptr ? clip->weak_from_this().lock() : nullptr;
}

void setShown(const ClipPtr& tutorialClip, std::string_view part, bool shown) {
    if (!tutorialClip) return;
    if (Clip* c = tutorialClip->getChildByName(part)) c->visible = shown;
}

void initLayer(const ClipPtr& tutorialClip, std::string_view part) {
    if (!tutorialClip) return;
    if (auto* layer = dynamic_cast<TutorialShade*>(tutorialClip->getChildByName(part)))
        layer->init();
}

}  // namespace

// --- common steps --------------------------------------------------------------------------------

void Episode::closePauseForTutorial() {
    MainInterface* h = hud();
    Clip* wnd = h != nullptr ? h->pauseWnd() : nullptr;
    if (levelPaused) {
        // The player's pause (a tutorial's own freeze comes only after its window): the level runs
        // again, with its units, as when the player resumes. The opponents' timer of the tutorial
        // levels starts only when their tutorial ends, so none is restarted here.
        levelPaused = false;
        opponentLooks_.playAll();
        holdOpponentReleases(false);
        playerLooks_.playAll();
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

void Episode::openTutorialWindow(int number) {
    const TutorialScript* script = tutorialScript(number);
    if (script == nullptr) return;
    // A window that puts cooldowns in force closes the pause before them, and once more as it
    // opens (the second time only the pause window's leaving tweens start again).
    if (!script->cooldowns.empty()) closePauseForTutorial();
    for (const TutorialCooldown& c : script->cooldowns) {
        const double max = c.timesCooldownFactor ? c.maxTime * upgradeCooldownFactor() : c.maxTime;
        abilities[c.ability].cooldownMax = max;
        if (c.resetCounter) abilities[c.ability].restart();
    }
    if (script->refreshIconsAtWindow) updateAbilityButtons();

    closePauseForTutorial();
    tutorialMode = true;
    if (tutorialClip) tutorialClip->removeFromParent();
    tutorialClip = art::create(script->clip);
    for (std::string_view part : script->hidden) setShown(tutorialClip, part, false);
    addChild(tutorialClip);
    if (ClipPtr ok = sharedOf(tutorialClip->find("wind.okBtn"))) {
        std::weak_ptr<Clip> self = weak_from_this();
        ok->on(ev::Click, [self, number](Event&) {
            if (ClipPtr alive = self.lock()) {
                static_cast<Episode&>(*alive).apply(Command::tutorialOk(number));
            }
        });
        ok->on(ev::MouseOver, [this](Event& e) {
            if (e.currentTarget != nullptr) overMouse(*e.currentTarget);
        });
        ok->on(ev::MouseOut, [this](Event& e) {
            if (e.currentTarget != nullptr) outMouse(*e.currentTarget);
        });
    }
    basePressesOn = false;
    if (script->freeze != TutorialFreeze::None) {
        freezeForTutorial(script->freeze == TutorialFreeze::LevelAndOpponentUnits);
    }
}

bool Episode::acceptTutorialOk() {
    if (!tutorialClip) return false;
    Clip* wind = tutorialClip->getChildByName("wind");
    // The window answers once.
    if (wind == nullptr || !wind->visible) return false;
    wind->visible = false;
    tutorialClip->mouseEnabled = false;
    tutorialClip->mouseChildren = false;
    return true;
}

void Episode::removeTutorialClip() {
    if (tutorialClip) tutorialClip->removeFromParent();
    tutorialClip.reset();
    tutorialMode = false;
}

void Episode::freezeForTutorial(bool withUnits) {
    levelPaused = true;
    if (!withUnits) return;
    holdOpponentReleases(true);
    opponentLooks_.stopAll();
}

void Episode::unfreezeAfterTutorial(bool withUnits) {
    levelPaused = false;
    if (!withUnits) return;
    opponentLooks_.playAll();
    holdOpponentReleases(false);
}

void Episode::setNormalValues(const std::vector<AbilityKind>& kinds) {
    const double time = upgradeCooldownFactor();
    const double price = upgradePriceFactor();
    for (AbilityKind kind : kinds) abilities[kind].putNormalValues(termsOf(kind), time, price);
}

// --- start, OK and end
// ----------------------------------------------------------------------------

void Episode::startTutorial(int number) {
    const TutorialScript* script = tutorialScript(number);
    if (script == nullptr) return;
    installTutorialHooks();
    if (script->modeAtStart) tutorialMode = true;
    tutorialNumber = number;
    if (script->inputOffAtStart) basePressesOn = false;
    if (script->attack) {
        schedule.afterSeconds(script->attack->delay, [this, number] { runTutorialAttack(number); });
    }
    if (!script->attack || !script->attack->windowFollows) {
        schedule.afterSeconds(script->windowDelay, [this, number] { openTutorialWindow(number); });
    }
}

void Episode::runTutorialAttack(int number) {
    const TutorialScript* script = tutorialScript(number);
    if (script == nullptr || !script->attack) return;
    const TutorialAttack& attack = *script->attack;
    if (attack.windowFollows) closePauseForTutorial();
    const BasePtr target = getBaseByName(attack.to);
    for (std::string_view from : attack.from) attackGround(getBaseByName(from), target);
    if (!attack.windowFollows) return;
    tutorialMode = true;
    basePressesOn = false;
    schedule.afterSeconds(script->windowDelay, [this, number] { openTutorialWindow(number); });
}

void Episode::confirmTutorialWindow(int number) {
    const TutorialScript* script = tutorialScript(number);
    if (script == nullptr || !acceptTutorialOk()) return;
    if (script->hasSubSteps) tutorialStepIndex = 1;
    for (std::string_view part : script->shownAtOk) setShown(tutorialClip, part, true);
    for (std::string_view part : script->initAtOk) initLayer(tutorialClip, part);
    basePressesOn = true;
    if (script->refreshIconsAtOk) updateAbilityButtons();
}

void Episode::endTutorial(const TutorialScript& script) {
    removeTutorialClip();
    if (script.opponentTurns > 0) startOpponentTimer(script.opponentTurns);
    if (script.freeze != TutorialFreeze::None) {
        unfreezeAfterTutorial(script.freeze == TutorialFreeze::LevelAndOpponentUnits);
    }
    if (!script.normalValues.empty()) setNormalValues(script.normalValues);
    if (script.inputOffAtEnd) basePressesOn = false;
    if (script.next != 0) startTutorial(script.next);
    if (script.watchLastAttack) watchLastTutorialAttack();
}

}  // namespace kelvorn
