// Money during a level and the shared rules of the four abilities: the values in force, income
// and mine payouts, the money counter, the cooldown display with the price tags, the hiding of
// abilities on the early levels, and the arming, cancelling and refusing of an ability.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "abilities/ability_fx.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"
#include "rules/upgrade_tables.h"
#include "widgets/game_shell.h"

namespace kelvorn {

namespace {

using abilityfx::glowOf;
using abilityfx::sharedOf;

constexpr unsigned TutorialLevels = 5;  // levels 0 to 4 teach the game

// The red warning of a refused arming, and its removal.
constexpr std::uint32_t WarningColor = 0xFF0000;
constexpr double WarningBlur = 30;
constexpr double WarningStrength = 2;
constexpr double WarningTime = 0.2;
constexpr double WarningRemoveTime = 0.3;

// The catapult's floating price: it rises this far over its time, fading out at the end.
constexpr double FloatRise = 30;
constexpr double FloatTime = 1.5;
constexpr double FloatFadeDelay = 1;
constexpr double FloatFadeTime = 0.5;

// A number truncated toward zero, as the HUD writes money and prices.
std::string wholeText(double value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

// A number in full (a fractional price keeps its fraction: 47.5, 50).
std::string fullText(double value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc{}) return wholeText(value);
    return std::string(buffer.data(), end);
}

void setText(Clip* parent, std::string_view child, std::string text) {
    if (parent == nullptr) return;
    if (Clip* field = parent->getChildByName(child)) field->text = std::move(text);
}

// Writes a number truncated toward zero into a text field, as wholeText would give it, only when
// it differs from what is shown: the frame update allocates nothing.
void showWhole(Clip* field, double value) {
    if (field == nullptr) return;
    showInteger(field, static_cast<long long>(std::trunc(value)));
}

// The frame of an ability button for a cooldown count: the share of the cooldown that has
// passed, truncated, held within the button's frames.
int cooldownFrame(double cur, double max, int frames) {
    if (!(max > 0)) return frames;
    const double share = std::trunc(cur / max * frames);
    return static_cast<int>(std::clamp(share, 1.0, static_cast<double>(frames)));
}

// A cooldown this long is a lock that a tutorial lifts, not a wait to count down.
constexpr double LockedCooldown = 1000000;
constexpr double TicksPerSecond = 30;

// The button's `cooldownText`: the whole seconds left while it charges (rounded up, so it shows
// 1 in its last second), hidden once it shows its last frame, and while it is locked.
void showCooldown(Clip& button, double cur, double max) {
    Clip* text = button.getChildByName("cooldownText");
    if (text == nullptr) return;
    const bool charging = button.currentFrame() < button.totalFrames() && max < LockedCooldown;
    text->visible = charging;
    if (!charging) return;
    const double left = std::max(1.0, std::ceil((std::ceil(max) - cur) / TicksPerSecond));
    text->text = std::to_string(static_cast<long long>(left));
}

// A refused click shakes the button: its `shake` part turns it to and fro for a moment.
void shakeButton(Clip* button) {
    if (button == nullptr) return;
    if (ClipPtr running = button->childPtr("shake")) {
        running->gotoAndPlay(1);
        return;
    }
    ClipPtr shake = art::create("ButtonShake");
    shake->name = "shake";
    button->addChild(shake);
}

}  // namespace

// --- values in force ----------------------------------------------------------------------------

void Episode::setupUpgrades() {
    bombDamage = upgradeBombDamage();
    boomWarriors = upgradeBoomWarriors();
    reinforcementsAmount = upgradeCarriers();
    moneyIncrement = upgradeIncome();
    growthFactor = upgradeGrowthFactor();
    if (const GameShell* state = gameState()) {
        const auto& table = state->progress().experienceTable;
        experienceTable.assign(table.begin(), table.end());
    } else {
        experienceTable.assign(ExperienceTable.begin(), ExperienceTable.end());
    }

    if (levelIndex() < TutorialLevels) {
        // No button charges until a tutorial opens it; the construction prices stay, and base
        // presses wait for the tutorial to allow them.
        for (AbilityState& a : abilities) a.cooldownMax = LockedMaxTime;
        basePressesOn = false;
        return;
    }
    const double timeFactor = upgradeCooldownFactor();
    const double priceFactor = upgradePriceFactor();
    for (AbilityKind kind : AllAbilityKinds) {
        abilities[kind].putNormalValues(termsOf(kind), timeFactor, priceFactor);
    }
}

// --- income -------------------------------------------------------------------------------------

void Episode::updateMoney() {
    if (MainInterface* h = hud()) showWhole(h->moneyText(), money);
}

// --- the buttons --------------------------------------------------------------------------------

namespace {

// The order in which the cooldowns are counted and the buttons drawn; the place in it is the
// button's slot for its remembered price tag.
constexpr std::array<AbilityKind, AbilityKindCount> IconOrder{
    AbilityKind::Reinforcements, AbilityKind::Boom, AbilityKind::Bomber, AbilityKind::Catapult};

}  // namespace

Clip* Episode::abilityButton(AbilityKind kind) const {
    MainInterface* h = hud();
    return h != nullptr ? h->abilityButton(kind) : nullptr;
}

void Episode::updateAbilityButtons() {
    countCooldowns();
    showAbilityButtons();
}

void Episode::cooldownsCounted() {
    showAbilityButtons();
}

void Episode::showAbilityButtons() {
    MainInterface* h = hud();
    if (h == nullptr) return;
    for (AbilityKind kind : IconOrder) {
        const AbilityState& a = abilities[kind];
        if (Clip* button = h->abilityButton(kind)) {
            button->gotoAndStop(cooldownFrame(a.cooldown, a.cooldownMax, button->totalFrames()));
            showCooldown(*button, a.cooldown, a.cooldownMax);
        }
    }
    for (std::size_t slot = 0; slot < IconOrder.size(); ++slot) {
        const AbilityKind kind = IconOrder[slot];
        Clip* button = h->abilityButton(kind);
        Clip* tag = button != nullptr ? h->priceTagOf(button, slot) : nullptr;
        if (tag == nullptr) continue;
        const double price = abilities[kind].price;
        showWhole(h->priceTextOf(tag, slot), price);
        tag->gotoAndStop(money > price ? 1 : 2);
    }
}

void Episode::hideAbilityButtons(int n) {
    MainInterface* h = hud();
    if (h == nullptr) return;
    auto hide = [](Clip* c) {
        if (c != nullptr) c->visible = false;
    };
    switch (n) {
        case 0:
            hide(h->useCatapultBtn());
            hide(h->useDemoBangBtn());
            hide(h->useBirdBtn());
            hide(h->moreTroops());
            if (Clip* counter = h->money()) hide(counter->getChildByName("money"));
            hide(h->moneyIcon());
            break;
        case 1:
            hide(h->useCatapultBtn());
            break;
        case 2:
            hide(h->useDemoBangBtn());
            break;
        case 3:
            hide(h->useBirdBtn());
            break;
        case 4:
            hide(h->moreTroops());
            break;
        default:
            break;
    }
}

void Episode::removeTintGlow(Clip& control) {
    ClipPtr target = sharedOf(&control);
    if (!target) return;
    tweens().to(target, WarningRemoveTime, {{Prop::TintAmount, 0}});
    tweens().glowTo(
        target, WarningRemoveTime,
        glowOf(WarningColor, 0, WarningBlur, target->glow.strength, target->glow.quality));
}

// --- arming and cancelling ----------------------------------------------------------------------

void Episode::armOrCancelCatapult() {
    armOrCancel(AbilityKind::Catapult);
}
void Episode::armOrCancelBoom() {
    armOrCancel(AbilityKind::Boom);
}
void Episode::armOrCancelBomber() {
    armOrCancel(AbilityKind::Bomber);
}
void Episode::armOrCancelReinforcements() {
    armOrCancel(AbilityKind::Reinforcements);
}

void Episode::setBasesLit(BaseSet set, bool lit) {
    for (const auto& base : baseMap) {
        const bool own = base->ownerCode == owner::Us;
        if ((set == BaseSet::Own && !own) || (set == BaseSet::NotOwn && own)) continue;
        if (lit) {
            lightBase(*base);
        } else {
            unlightBase(*base);
        }
    }
}

void Episode::armOrCancel(AbilityKind kind) {
    // How arming shows on the map, and the tutorial that teaches each ability.
    struct ArmingLooks {
        BaseSet litOnArming;
        BaseSet unlitOnCancel;
        bool floatingPrice;
        int tutorial;
    };
    static constexpr std::array<ArmingLooks, AbilityKindCount> armings{{
        {BaseSet::Own, BaseSet::All, true, CatapultTutorial},
        {BaseSet::Own, BaseSet::Own, false, BoomTutorial},
        {BaseSet::NotOwn, BaseSet::NotOwn, false, BomberTutorial},
        {BaseSet::All, BaseSet::All, false, ReinforcementsTutorial},
    }};
    const ArmingLooks& a = armings[abilityIndex(kind)];
    const AbilityState& ability = abilities[kind];
    const double price = ability.price;
    MainInterface* h = hud();
    Clip* button = abilityButton(kind);

    // A second press takes the arming back: its lights go first.
    if (ability.armed) setBasesLit(a.unlitOnCancel, false);
    const auto pressed = pressAbility(kind);
    if (pressed.outcome == decltype(pressed)::Outcome::Cancelled) {
        abilityfx::fadeButtonGlow(tweens(), button);
        if (button != nullptr) {
            button->gotoAndStop(button->totalFrames());
            showCooldown(*button, ability.cooldown, ability.cooldownMax);
        }
        if (abilityTutorialRunning(a.tutorial) && onAbilityCancelledForTutorial) {
            onAbilityCancelledForTutorial(a.tutorial);
        }
        return;
    }

    if (pressed.outcome == decltype(pressed)::Outcome::Armed) {
        if (ClipPtr b = sharedOf(button)) {
            tweens().glowTo(
                b, abilityfx::ButtonGlowTime,
                glowOf(armedGlowColor, 1, armedGlowBlur, armedGlowStrength, armedGlowQuality));
        }
        setBasesLit(a.litOnArming, true);
        if (a.floatingPrice && h != nullptr) {
            Clip* counter = h->money();
            ClipPtr minus = sharedOf(h->moneyMinusMC());
            if (minus) {
                const double fromY = counter != nullptr ? counter->y : minus->y;
                minus->y = fromY;
                minus->alpha = 1;
                setText(minus.get(), "moneyMinus", "-" + fullText(price));
                tweens().to(minus, FloatTime, {{Prop::Y, fromY - FloatRise}});
                TweenOptions fade;
                fade.delay = FloatFadeDelay;
                tweens().to(minus, FloatFadeTime, {{Prop::Alpha, 0}}, std::move(fade));
            }
        }
        if (abilityTutorialRunning(a.tutorial) && onAbilityArmedForTutorial) {
            onAbilityArmedForTutorial(a.tutorial);
        }
        return;
    }

    // Refused: red warnings on what is missing, and the error cue in every case.
    std::weak_ptr<Clip> self = weak_from_this();
    auto warn = [this, self](Clip* control, bool tinted) {
        ClipPtr target = sharedOf(control);
        if (!target) return;
        TweenOptions then;
        then.onComplete = [self, weak = std::weak_ptr<Clip>(target)] {
            ClipPtr episode = self.lock();
            ClipPtr c = weak.lock();
            if (episode && c) static_cast<Episode&>(*episode).removeTintGlow(*c);
        };
        if (tinted) {
            target->tint.color = WarningColor;
            tweens().to(target, WarningTime, {{Prop::TintAmount, 1}});
        }
        tweens().glowTo(target, WarningTime,
                        glowOf(WarningColor, 1, WarningBlur, WarningStrength, target->glow.quality),
                        std::move(then));
    };
    if (pressed.shortOfMoney && h != nullptr) warn(h->money(), true);
    if (pressed.notCharged) warn(button, false);
    shakeButton(button);
}

}  // namespace kelvorn
