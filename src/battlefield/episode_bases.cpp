// Registration and lookup of the episode's bases, and their growth on every frame.
#include <charconv>
#include <cmath>
#include <string_view>

#include "battlefield/episode.h"

namespace kelvorn {

namespace {

// Writes the whole part of a count into the base's text, only when it differs from what is shown,
// so the per-frame pass allocates nothing.
void showCount(Base& base) {
    if (!base.sceneClip) return;
    Clip* field = base.countText();
    if (field == nullptr || !std::isfinite(base.warriorCount)) return;
    showInteger(field, static_cast<long long>(std::floor(base.warriorCount)));
}

}  // namespace

void Episode::addNewBase(ClipPtr area, std::string key, std::string type, double warriors,
                         double maxWarriors, std::string who, double increment,
                         std::vector<Route> routes) {
    auto base = std::make_shared<LocalBase>();
    // Both adjustments are made once, here: a base that changes hands later keeps them.
    const double cap = who == owner::Us ? maxWarriors + upgradeExtraCap() : maxWarriors;
    base->setParams(std::move(area), std::move(key), std::move(type), warriors, cap, std::move(who),
                    increment * upgradeGrowthFactor(), std::move(routes));
    addBase(std::move(base));
}

void Episode::addBase(BasePtr base) {
    baseMap.insert(std::move(base));
}

void Episode::removeBase(std::string_view key) {
    if (key.empty()) throw GameError("[Episode] : <removeBase> : Wrong name.");
    BasePtr base = baseMap.find(key);
    if (!base) throw GameError("[Episode] : <removeBase> : Base with such name not found.");
    clearHover(*base);
    base->remove();
    baseMap.erase(key);
}

BasePtr Episode::getBaseByName(std::string_view key) const {
    return baseMap.find(key);
}

void Episode::growBase(Base& base) {
    grow(base);
    showCount(base);
}

void Episode::basesGrown() {
    for (const auto& base : baseMap) showCount(*base);
    if (dragArrow) updateArrow();
    updateMoney();
}

}  // namespace kelvorn
