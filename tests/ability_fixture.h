// A running level past the tutorials with the HUD above it, for the money and ability tests: one
// own ground base, one opponent base far from it (so the level is neither won nor lost), and
// helpers to charge, arm and find the ability buttons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/interf.h"
#include "battle_fixture.h"
#include "episode_test_hud.h"

namespace kelvorn::testing {

using Ability = AbilityKind;

inline constexpr auto AllAbilities = AllAbilityKinds;

inline std::string abilityName(Ability a) {
    switch (a) {
        case Ability::Catapult:
            return "Catapult";
        case Ability::Boom:
            return "Boom";
        case Ability::Bomber:
            return "Bomber";
        case Ability::Reinforcements:
            return "Reinforcements";
    }
    return "?";
}

class AbilityFixture : public BattleFixture {
protected:
    static constexpr int LightFrames = 7;  // a little over the 0.2 s of a light tween

    void SetUp() override {
        BattleFixture::SetUp();
        shell->selectedLevel = 5;  // past the tutorials: normal prices and cooldowns
    }

    void TearDown() override {
        BattleFixture::TearDown();
        if (hud) runtime.stage->removeChild(hud.get());
    }

    // The HUD, the two bases and the level's start.
    void startLevel() {
        hud = makeTestHud(*runtime.stage);
        ep->setHud(hud);
        own = addBase("base1", "ground", 10, 50, "us", 0.01, 100, 300);
        enemy = addBase("base2", "ground", 10, 50, "enemy1", 0.01, 700, 300);
        ep->startScene();
    }

    Clip* button(Ability a) const { return hud->abilityButton(a); }
    double& cur(Ability a) const { return ep->abilities[a].cooldown; }
    double& max(Ability a) const { return ep->abilities[a].cooldownMax; }
    double& price(Ability a) const { return ep->abilities[a].price; }
    bool armed(Ability a) const { return ep->abilities[a].armed; }
    // The HUD button's click, as the player gives it.
    void press(Ability a) const {
        switch (a) {
            case Ability::Catapult:
                ep->armOrCancelCatapult();
                break;
            case Ability::Boom:
                ep->armOrCancelBoom();
                break;
            case Ability::Bomber:
                ep->armOrCancelBomber();
                break;
            case Ability::Reinforcements:
                ep->armOrCancelReinforcements();
                break;
        }
    }

    // One tick from charged: the next tick's cooldown count reaches the maximum.
    void charge(Ability a) {
        cur(a) = max(a) - 1;
        tick();
    }
    void chargeAll() {
        for (Ability a : AllAbilities) cur(a) = max(a) - 1;
        tick();
    }
    // Charged, then armed with enough money left over for nothing else to interfere.
    void arm(Ability a) {
        charge(a);
        ep->money = price(a) + 1000;
        press(a);
        ASSERT_TRUE(armed(a)) << abilityName(a);
    }

    bool showsCharged(Ability a) const {
        const Clip* b = button(a);
        return b->currentFrame() == b->totalFrames();
    }

    static bool lit(const Base& base) { return base.art()->scaleX > 1.05; }

    // The cues since the last call.
    std::vector<std::string> cues() { return sound.take(); }
    static long count(const std::vector<std::string>& list, std::string_view cue) {
        return std::count(list.begin(), list.end(), std::string(cue));
    }

    // The scene's children drawn with the named art.
    std::vector<ClipPtr> clipsOf(std::string_view art) const {
        std::vector<ClipPtr> out;
        for (const auto& child : ep->children()) {
            if (child->art == art) out.push_back(child);
        }
        return out;
    }

    std::shared_ptr<MainInterface> hud;
    BasePtr own, enemy;
};

}  // namespace kelvorn::testing
