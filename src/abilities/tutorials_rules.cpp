// What the tutorials allow and what moves them on: the arrows that switch on a press, the one
// release that each step carries out and what follows it (the waits between the steps of
// tutorials 3 and 8), and the steps run by the abilities' tutorial hooks when the ability is
// armed, cancelled or applied.
//
// Level 0 always ends: after the last send of tutorial 8 base input stays off while that attack
// is on its way, so the player watches it. If it does not win the level (the air attack on
// "base3" falls short, or the opponent's nest "base5" was not taken in the first step), base
// input comes back on once the attack has landed, so the player can finish the level by hand.
#include <functional>
#include <memory>
#include <string_view>

#include "abilities/tutorial_script.h"
#include "art/tutorial_clips.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr double LandingCheck = 0.5;  // how often level 0 looks whether the last attack landed

void setShown(const ClipPtr& tutorialClip, std::string_view part, bool shown) {
    if (!tutorialClip) return;
    if (Clip* c = tutorialClip->getChildByName(part)) c->visible = shown;
}

// Hides one part and shows another: an arrow moving on to where the drag should end.
void swapParts(const ClipPtr& tutorialClip, std::string_view hide, std::string_view show) {
    setShown(tutorialClip, hide, false);
    setShown(tutorialClip, show, true);
}

// The next step of tutorial 3 or 8 opens after the wait on the battle's clock (the level's stop
// clears it): base input on, its layer and arrow shown.
void openSubStep(Episode& ep, double wait, std::string_view layer, std::string_view arrow) {
    ep.schedule.afterSeconds(wait, [&ep, layer, arrow] {
        ep.basePressesOn = true;
        setShown(ep.tutorialClip, layer, true);
        setShown(ep.tutorialClip, arrow, true);
    });
}

}  // namespace

void Episode::installTutorialHooks() {
    tutorialPressHook = [this](const BasePtr& pressed) { switchTutorialArrows(pressed); };
    tutorialReleaseRule = [this](const BasePtr& source, const BasePtr& target) {
        return tutorialReleaseMatches(source, target);
    };
    tutorialAfterSend = [this](const BasePtr& source, const BasePtr& target) {
        tutorialAfterRelease(source, target);
    };
    onAbilityArmedForTutorial = [this](int tutorial) { tutorialAbilityArmed(tutorial); };
    onAbilityCancelledForTutorial = [this](int tutorial) { tutorialAbilityCancelled(tutorial); };
    onAbilityAppliedForTutorial = [this](int tutorial) { tutorialAbilityApplied(tutorial); };
}

// The step of the running tutorial that the player is on: the one step of a tutorial without
// sub-steps, else the sub-step's.
const TutorialStep* Episode::currentTutorialStep() const {
    const TutorialScript* script = tutorialScript(static_cast<int>(tutorialNumber));
    if (script == nullptr || script->steps.empty()) return nullptr;
    if (!script->hasSubSteps) return &script->steps.front();
    if (tutorialStepIndex < 1 || tutorialStepIndex > script->steps.size()) return nullptr;
    return &script->steps[tutorialStepIndex - 1];
}

// --- arrows on a press ---------------------------------------------------------------------------

void Episode::switchTutorialArrows(const BasePtr& pressed) {
    if (!tutorialMode || !tutorialClip || !pressed) return;
    const std::string_view base = pressed->baseName;
    if (pressed->type == basetype::Ground) {
        const TutorialStep* step = currentTutorialStep();
        if (step == nullptr || !step->arrows) return;
        if (step->arrows->base.empty() || step->arrows->base == base) {
            swapParts(tutorialClip, step->arrows->hide, step->arrows->show);
        }
        return;
    }
    // Air bases, in whichever tutorial: the flights of tutorial 8.
    const TutorialArrowSwitch* air = airArrowSwitch(tutorialStepIndex);
    if (air != nullptr && air->base == base) swapParts(tutorialClip, air->hide, air->show);
}

// --- the one release of each step ----------------------------------------------------------------

bool Episode::tutorialReleaseMatches(const BasePtr& source, const BasePtr& target) const {
    if (!tutorialMode) return true;
    if (!source || !target) return false;
    // An armed catapult turns a release into a throw: only tutorial 5 asks for one.
    const bool throwing =
        abilities[AbilityKind::Catapult].armed && source->type == basetype::Ground;
    // Tutorials 6, 7 and 9 teach an ability on a base: they have no step, no drag sends anything.
    const TutorialStep* step = currentTutorialStep();
    if (step == nullptr) return false;
    return step->throws == throwing && (step->from.empty() || step->from == source->baseName) &&
           step->to == target->baseName;
}

void Episode::tutorialAfterRelease(const BasePtr&, const BasePtr&) {
    if (!tutorialMode) return;
    const TutorialScript* script = tutorialScript(static_cast<int>(tutorialNumber));
    const TutorialStep* step = currentTutorialStep();
    if (script == nullptr || step == nullptr) return;
    if (step == &script->steps.back()) {
        endTutorial(*script);
        return;
    }
    // Base input stays off while the player watches the send.
    basePressesOn = false;
    for (std::string_view part : step->hideAfter) setShown(tutorialClip, part, false);
    ++tutorialStepIndex;
    openSubStep(*this, step->wait, step->nextLayer, step->nextArrow);
}

void Episode::watchLastTutorialAttack() {
    schedule.afterSeconds(LandingCheck, [this] {
        // A win stops the level and with it this check; so a check that finds every unit
        // landed finds a level that goes on.
        if (playerUnits.empty()) {
            basePressesOn = true;
        } else {
            watchLastTutorialAttack();
        }
    });
}

// --- the abilities' steps ------------------------------------------------------------------------

// The ability of the running tutorial was armed: its cooldown never ends while it waits for its
// base, and the shade moves on from the button to the bases.
void Episode::tutorialAbilityArmed(int tutorial) {
    const TutorialScript* script = tutorialScript(tutorial);
    if (script == nullptr || !script->taught) return;
    abilities[*script->taught].cooldownMax = LockedMaxTime;
    setShown(tutorialClip, "bg1", false);
    setShown(tutorialClip, "bg2", true);
    if (script->initOnArming && tutorialClip) {
        if (auto* layer = dynamic_cast<TutorialShade*>(tutorialClip->getChildByName("bg2")))
            layer->init();
    }
    // A frozen level does not redraw its counter: show what the purchase left.
    updateMoney();
}

// A cancelled arming (a second click on the button, or a press on a base that the ability does
// not take) puts the tutorial back to its button step: the short cooldown of its window is in
// force again, so the button stays charged and can be pressed again, and the shade goes back to
// the button.
void Episode::tutorialAbilityCancelled(int tutorial) {
    const TutorialScript* script = tutorialScript(tutorial);
    if (script == nullptr || !script->taught) return;
    for (const TutorialCooldown& c : script->cooldowns) {
        if (c.ability != *script->taught) continue;
        abilities[c.ability].cooldownMax =
            c.timesCooldownFactor ? c.maxTime * upgradeCooldownFactor() : c.maxTime;
    }
    setShown(tutorialClip, "bg2", false);
    setShown(tutorialClip, "bg1", true);
    updateMoney();
}

bool Episode::tutorialTakesTarget(int tutorial, const Base& target) const {
    if (tutorialAcceptsTarget) return tutorialAcceptsTarget(tutorial, target);
    const TutorialScript* script = tutorialScript(tutorial);
    return script == nullptr || script->abilityTarget.empty() ||
           target.baseName == script->abilityTarget;
}

void Episode::tutorialAbilityApplied(int tutorial) {
    const TutorialScript* script = tutorialScript(tutorial);
    if (script != nullptr && script->end == TutorialEnd::AbilityUsed) endTutorial(*script);
}

}  // namespace kelvorn
