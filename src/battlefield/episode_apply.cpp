// The one entry point of the player's commands: what a send, a throw, an ability, the pause and a
// tutorial window's OK do once the pointer input has been resolved into a command.
#include <array>

#include "abilities/interf.h"
#include "battlefield/episode.h"

namespace kelvorn {

std::uint64_t Episode::framesSinceMade() const {
    return services_.runtime.clock.frame() - startFrame_;
}

void Episode::playReplay(unsigned frontier) {
    replaying_ = true;
    replayFrontier_ = frontier;
}

bool Episode::abilityArmed(AbilityId ability) const {
    return abilities[ability].armed;
}

bool Episode::pauseShown() const {
    if (!tutorialMode) return levelPaused;
    const MainInterface* h = hud();
    const Clip* wnd = h != nullptr ? h->pauseWnd() : nullptr;
    return wnd != nullptr && wnd->visible;
}

void Episode::pressAbilityButton(AbilityId ability) {
    apply(abilityArmed(ability) ? Command::cancel(ability) : Command::arm(ability));
}

void Episode::noteEnd(LevelResult result) {
    if (commandObserver_ != nullptr) commandObserver_->levelEnded(framesSinceMade(), result);
}

bool Episode::apply(const Command& command, CommandSource source) {
    if (replaying_ && source == CommandSource::Player) return false;
    if (commandObserver_ != nullptr) commandObserver_->commandTaken(framesSinceMade(), command);
    switch (command.kind) {
        case CommandKind::Send:
        case CommandKind::Throw:
            carrySend(command);
            break;
        case CommandKind::Arm:
            if (!abilityArmed(command.ability)) armOrCancel(command.ability);
            break;
        case CommandKind::Cancel:
            if (abilityArmed(command.ability)) armOrCancel(command.ability);
            break;
        case CommandKind::Apply:
            applyAbility(command.from);
            break;
        case CommandKind::Pause:
            if (!pauseShown()) pauseGame();
            break;
        case CommandKind::Resume:
            // During a tutorial the pause only shows its window, and closing it is the toggle's.
            if (pauseShown()) {
                if (tutorialMode) {
                    pauseGame();
                } else {
                    continueGame();
                }
            }
            break;
        case CommandKind::TutorialOk:
            confirmTutorialWindow(command.tutorial);
            break;
        case CommandKind::Leave:
        case CommandKind::Restart:
            // The screen that follows is the battle screen's to show; the level stops here.
            stopGame();
            break;
    }
    return true;
}

void Episode::carrySend(const Command& command) {
    const BasePtr source = baseMap.find(command.from);
    const BasePtr target = baseMap.find(command.to);
    // A base lost while the drag was open sends nothing: its warriors are not the player's.
    if (!source || !target || source == target || source->ownerCode != owner::Us) return;
    const bool throwing = command.kind == CommandKind::Throw;
    if (throwing && (!abilities[AbilityKind::Catapult].armed || source->type != basetype::Ground))
        return;
    if (!throwing && abilities[AbilityKind::Catapult].armed && source->type == basetype::Ground)
        return;

    // A ground send takes the trail the release found: the last of the source's routes there.
    std::vector<ClipPtr> path;
    if (!throwing && source->type == basetype::Ground) {
        const Route* route = nullptr;
        for (const auto& each : source->routeList) {
            if (each.name == command.to) route = &each;
        }
        if (route == nullptr) return;
        path = route->path;
    }
    attackedBase = target;
    selectedPath = path;
    const bool canSend = source->warriorCount > 1;
    bool tutorialCarried = false;
    if (tutorialMode) {
        // The tutorial's rules decide alone: a matching release is carried out whatever the
        // counts, a release they do not name simply ends the drag.
        if (tutorialReleaseAllowed(source, target)) {
            if (throwing) {
                throwAnts(source, target);
            } else {
                addWarriors(source, target, selectedPath);
            }
            tutorialCarried = true;
        }
    } else if (canSend) {
        if (throwing) {
            throwAnts(source, target);
        } else {
            addWarriors(source, target, selectedPath);
        }
    }
    attackedBase.reset();
    selectedPath.clear();
    if (tutorialCarried && tutorialAfterSend) tutorialAfterSend(source, target);
}

void Episode::applyAbility(std::string_view baseName) {
    const BasePtr base = baseMap.find(baseName);
    if (!base) return;
    // The armed abilities take a base in this order, as the press on it does.
    if (abilities[AbilityKind::Bomber].armed) {
        if (base->ownerCode != owner::Us) sendBird(base);
        return;
    }
    if (abilities[AbilityKind::Reinforcements].armed) {
        sendReinforcements(base);
        return;
    }
    if (abilities[AbilityKind::Boom].armed && base->ownerCode == owner::Us) applyBoom(base);
}

}  // namespace kelvorn
