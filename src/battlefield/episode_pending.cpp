// Placeholder economy and abilities: the smallest rules that let a level run (income, mine
// payouts, cooldown counting, arming and cancelling without HUD work, the common part of applying
// an ability). The abilities work replaces this file with the full rules and their HUD.
#include <utility>

#include "battlefield/episode.h"
#include "shell/main_class.h"
#include "shell/upgrade_tables.h"

namespace kelvorn {

namespace {

constexpr unsigned TutorialLevels = 5;  // levels 0 to 4 teach the game
constexpr double MinePeriod = 60;       // mine steps between two payouts

// Arms an ability when it is charged and affordable, or cancels it (refunding the price).
void toggleAbility(bool& armed, double& money, double price, double curTime, double maxTime) {
    if (armed) {
        money += price;
        armed = false;
    } else if (money > price && curTime >= maxTime) {
        money -= price;
        armed = true;
    }
}

}  // namespace

void Episode::setupUpgrades() {
    birdDamage = getBombDamage();
    loveNumber = getAddPopulation();
    reinforcementsAmount = getReinfAmount();
    moneyIncrement = getMoneyKoef();
    increaseRateKoef = getincreaseRate();
    if (MainClass::inst != nullptr) {
        arrayExps.assign(MainClass::inst->arrayExps.begin(), MainClass::inst->arrayExps.end());
    } else {
        arrayExps.assign(arrayExpsTable.begin(), arrayExpsTable.end());
    }

    if (levelIndex() < TutorialLevels) {
        catapMaxTime = demogMaxTime = bomberMaxTime = reinfMaxTime = LockedMaxTime;
        mouseAviable = false;
        return;
    }
    const double timeFactor = getBonusTimeKoef();
    const double priceFactor = getBonusMoneyKoef();
    catapMaxTime = catapMaxTimeConst * timeFactor;
    demogMaxTime = demogMaxTimeConst * timeFactor;
    bomberMaxTime = bomberMaxTimeConst * timeFactor;
    reinfMaxTime = reinfMaxTimeConst * timeFactor;
    catapCurTime = demogCurTime = bomberCurTime = reinfCurTime = 0;
    catapPrice = 50 * priceFactor;
    demogPrice = 75 * priceFactor;
    bomberPrice = 100 * priceFactor;
    reinfPrice = 125 * priceFactor;
}

void Episode::prepareForLaunch() {
    toggleAbility(readyForLaunch, money, catapPrice, catapCurTime, catapMaxTime);
}
void Episode::makeLoveNotWar() {
    toggleAbility(readyForLove, money, demogPrice, demogCurTime, demogMaxTime);
}
void Episode::Bird_Bird_over() {
    toggleAbility(birdReady, money, bomberPrice, bomberCurTime, bomberMaxTime);
}
void Episode::callForReinforcements() {
    toggleAbility(reinforcementsReady, money, reinfPrice, reinfCurTime, reinfMaxTime);
}

void Episode::addMoney() {
    money += moneyIncrement / 1000;
}

void Episode::addMoneyFromMine() {
    // One counter for all mines: m own mines move it m steps per frame.
    if (moneyPause <= 0) {
        money += moneyIncrement;
        moneyPause = MinePeriod;
    } else {
        moneyPause -= 1;
    }
}

void Episode::updateMoney() {}

void Episode::updateIcons() {
    for (auto [cur, max] :
         {std::pair{&reinfCurTime, reinfMaxTime}, std::pair{&demogCurTime, demogMaxTime},
          std::pair{&bomberCurTime, bomberMaxTime}, std::pair{&catapCurTime, catapMaxTime}}) {
        if (*cur < max) *cur += 1;
    }
}

void Episode::hideBonuses(int) {}
void Episode::removeTintGlow(Clip&) {}

// Applying an ability: only its common part (the armed flag cleared, the cooldown restarted).
void Episode::launchAnts(const BasePtr&, const BasePtr&) {
    readyForLaunch = false;
    catapCurTime = 0;
}
void Episode::cutapultsLand(const ClipPtr&, const BasePtr&) {}
void Episode::doubleWarriors(const BasePtr&) {
    readyForLove = false;
    demogCurTime = 0;
}
void Episode::addLoveEffect(Clip&) {}
void Episode::activateBird(const BasePtr&) {
    birdReady = false;
    bomberCurTime = 0;
}
void Episode::activateReinforcements(const BasePtr&) {
    reinforcementsReady = false;
    reinfCurTime = 0;
}
void Episode::moveReinfAway(const ClipPtr&, const BasePtr&) {}

}  // namespace kelvorn
