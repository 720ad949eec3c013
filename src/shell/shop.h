// The upgrade shop ("shop"): nine upgrades of six levels each, bought with experience.
//
// Parts: `upg1` .. `upg9` (each with its level display `level` and its icon `anim`, which holds
// the marker `ind`), `currUpg` (frame N pictures and describes upgrade N; its frame is the
// selection), `curLevel`, `costText`, `expText`, `buyBtn` (frame 1 disabled, 2 enabled), `slBtn`
// back to the level select, the link buttons `mgBtn` and `wlktrBtn`, and the mute button.
//
// Every entry saves the whole game state once, and every click on the buy button once more.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "rules/upgrade_tables.h"

namespace kelvorn {

class MainClass;

// What the shop says of an upgrade at a level.
struct UpgradeText {
    std::string title;
    std::array<std::string, 3> desc;  // what it does, in short lines
    std::string now;                  // what the level gives
    std::string next;                 // what the next level gives (or that it is the top)
};

class Shop final : public Clip {
public:
    static constexpr int Upgrades = 9;
    // The glow of the selected icon.
    static constexpr std::uint32_t colorParam = 0xFDFE97;
    static constexpr double paramBlur = 12;
    static constexpr double strength = 5;
    static constexpr double timeBlur = 0.3;

    using Clip::Clip;

    // The set-up of each entry: levels, buttons, the save and the selection of upgrade 1.
    void setUp(MainClass& shell);

    void onClickU(int n);
    void onClickBuy();
    // Buys a level of upgrade n when it is not at its top and the experience suffices; true
    // when it bought.
    bool buyUpgr(int n);
    void testBuyButton();
    void setFilterBuy();
    void noneFilterAll();
    void refreshExpText();
    void saveLevel();
    void gotoSL();

    // The selected upgrade: the frame of `currUpg`.
    int selected() const;
    static UpgradeText describe(int n, int level);

    // The shell's price tables, taken over at each entry.
    std::array<UpgradeTable, Upgrades> costUpg{};

private:
    double priceOf(int n, int level) const;
    Clip* slot(int n) const;
    Clip* icon(int n) const;
    Clip* levelDisplay(int n) const;
    void showSelection(int n);

    MainClass* shell_ = nullptr;
};

}  // namespace kelvorn
