/*
 * Runs the upgrade shop: it shows levels, prices and descriptions, and trades experience for
 * upgrade levels. The experience and the levels belong to the shell, while the selection is simply
 * the current frame of `currUpg`. setUp() wires the buttons and selects upgrade 1; after that
 * onClickU() changes the selection and onClickBuy() buys, refreshes the buy button and saves.
 * Child clips are looked up by name at each use, and a missing one is mostly skipped, so the rest
 * of the shop goes on working.
 */
#include "shell/shop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "shell/main_class.h"
#include "widgets/mute_button.h"
#include "widgets/screen_controls.h"

namespace kelvorn {

namespace {

// A number as the shop writes prices: in decimal, without needless digits ("60", "47.5").
std::string decimal(double value) {
    char buf[32];
    // to_chars() gives the shortest text that reads back as the same double. It writes no
    // terminating zero, so the end pointer sets the length.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Turns a factor into a signed change: 1.25 gives "+25%" and 0.8 gives "-20%", where the minus
// comes from to_string().
std::string percent(double factor) {
    const long long p = std::llround((factor - 1) * 100);
    return (p >= 0 ? "+" : "") + std::to_string(p) + "%";
}

std::string whole(double value) {
    return std::to_string(std::llround(value));
}

std::string warriors(double n) {
    // The singular is chosen by the rounded number, the one the player sees: 1.4 reads "1
    // warrior".
    return whole(n) + (std::llround(n) == 1 ? " warrior" : " warriors");
}

const UpgradeTable& valuesOf(int n) {
    static const std::array<const UpgradeTable*, Shop::Upgrades> tables{
        &UpgradeValues1, &UpgradeValues2, &UpgradeValues3, &UpgradeValues4, &UpgradeValues5,
        &UpgradeValues6, &UpgradeValues7, &UpgradeValues8, &UpgradeValues91};
    // The clamp keeps the index within 0 to 8 for any n.
    return *tables[static_cast<std::size_t>(std::clamp(n, 1, Shop::Upgrades) - 1)];
}

// What an upgrade's value means to the player, at one level.
std::string effect(int n, int level) {
    // The level must lie within 1 to TopUpgradeLevel; describe() sees to that before it calls.
    const double v = valuesOf(n)[static_cast<std::size_t>(level - 1)];
    // True for a factor that rounds to no change, so 1.004 reads "normal growth" and not "+0%
    // growth".
    const bool plain = std::llround((v - 1) * 100) == 0;
    switch (n) {
        case 1:
            return plain ? "normal growth" : percent(v) + " growth";
        case 2:
            return plain ? "normal speed" : percent(v) + " marching speed";
        case 3:
            return "mines pay " + whole(v) + " coins";
        case 4:
            return v == 0 ? "no extra room" : "room for " + whole(v) + " more";
        case 5:
            return plain ? "normal experience" : percent(v) + " experience";
        case 6:
            return warriors(v) + " fly in";
        case 7:
            return "a bomb kills " + warriors(v);
        case 8:
            // The boom adds its number and one more.
            return "a boom adds " + warriors(v + 1);
        case 9:
            return plain ? "full waits and prices" : "waits and prices " + percent(v);
        default:
            return {};
    }
}

// Takes the result of a child lookup as it is: a null field is left out.
void setText(Clip* field, std::string text) {
    if (field != nullptr) field->text = std::move(text);
}

}  // namespace

// The fixed words are copied from a shared table, and the two lines that depend on the level are
// filled in on the copy. Both arguments are clamped, so any input gives a text. At the top level
// `next` must not ask effect() for level + 1, which has no value in the table.
UpgradeText Shop::describe(int n, int level) {
    static const std::array<UpgradeText, Upgrades> words{{
        {"Fertile Queens", {"Every anthill of yours", "breeds its warriors faster.", ""}, {}, {}},
        {"Swift Legs",
         {"Your warriors march faster", "along the trails.", "Flyers keep their pace."},
         {},
         {}},
        {"Rich Mines",
         {"Every mine you hold pays", "more coins, and money", "trickles in faster."},
         {},
         {}},
        {"Roomy Anthills",
         {"The anthills you start with", "hold more warriors", "before they stop growing."},
         {},
         {}},
        {"Old Wisdom", {"Every level pays more", "experience, won or lost.", ""}, {}, {}},
        {"Bee Squadron", {"Reinforcements bring", "more warriors from", "beyond the map."}, {}, {}},
        {"Heavy Bombs", {"The bird's bomb kills", "more defenders.", ""}, {}, {}},
        {"Baby Boom", {"The population boom adds", "more warriors to", "your anthill."}, {}, {}},
        {"Drill Sergeant", {"All four abilities charge", "faster and cost less.", ""}, {}, {}},
    }};
    const int k = std::clamp(n, 1, Upgrades);
    const int l = std::clamp(level, 1, TopUpgradeLevel);
    UpgradeText text = words[static_cast<std::size_t>(k - 1)];
    text.now = "Now: " + effect(k, l);
    text.next =
        l >= TopUpgradeLevel ? "Top level: nothing more to buy" : "Next level: " + effect(k, l + 1);
    return text;
}

Clip* Shop::slot(int n) const {
    return getChildByName("upg" + std::to_string(n));
}
Clip* Shop::icon(int n) const {
    Clip* s = slot(n);
    return s != nullptr ? s->getChildByName("anim") : nullptr;
}
Clip* Shop::levelDisplay(int n) const {
    Clip* s = slot(n);
    return s != nullptr ? s->getChildByName("level") : nullptr;
}

// The price at a level is that of the step up from it: level 1 reads entry 0, the cost of reaching
// level 2. Only the level is clamped; n must already be within 1 to Upgrades, as the callers make
// sure.
double Shop::priceOf(int n, int level) const {
    const UpgradeTable& table = costUpg[static_cast<std::size_t>(n - 1)];
    return table[static_cast<std::size_t>(std::clamp(level, 1, TopUpgradeLevel) - 1)];
}

// Without the `currUpg` clip upgrade 1 counts as selected; the clamp keeps the result usable as an
// index into the price tables.
int Shop::selected() const {
    const Clip* info = getChildByName("currUpg");
    return info != nullptr ? std::clamp(info->currentFrame(), 1, Upgrades) : 1;
}

void Shop::setUp(MainClass& shell) {
    shell_ = &shell;
    // 1. The level displays show the upgrades' levels.
    for (int n = 1; n <= Upgrades; ++n) {
        if (Clip* level = levelDisplay(n)) level->gotoAndStop(shell.upgrade(n));
    }
    // 2. The price tables of the shell.
    for (int n = 1; n <= Upgrades; ++n) costUpg[static_cast<std::size_t>(n - 1)] = shell.costUpg(n);
    // 3. The icons select; hovering over them does nothing.
    for (int n = 1; n <= Upgrades; ++n) {
        controls::click(icon(n), [this, n] { onClickU(n); });
    }
    // 4. The buy button: the hover effect only while it can buy; leaving it does nothing.
    if (Clip* buy = getChildByName("buyBtn")) {
        buy->on(ev::MouseOver, [this, buy](Event&) {
            if (buy->currentFrame() == 2) shell_->onOverEffect(buy);
        });
        controls::click(buy, [this] { onClickBuy(); });
    }
    // 5. The save store is the shell's one object; every save goes through the shell.
    // 6. Back to the level select.
    Clip* back = getChildByName("slBtn");
    controls::hover(shell, back, false);
    controls::click(back, [this] { gotoSL(); });
    wireMuteButton(shell, getChildByName("muteBtn"));
    // 7. A clean start: no glow, the total, the markers, the save, and upgrade 1 selected.
    noneFilterAll();
    refreshExpText();
    setFilterBuy();
    saveLevel();
    onClickU(1);
}

// `currUpg` has to move before testBuyButton(), which reads the selection back from its frame. The
// old glows are cleared before the new one starts, because noneFilterAll() also stops the tweens
// of the icon just chosen.
void Shop::onClickU(int n) {
    if (n < 1 || n > Upgrades) return;
    shell_->playSnd("clickSnd");
    const int level = shell_->upgrade(n);
    if (Clip* cur = getChildByName("curLevel")) cur->gotoAndStop(level);
    if (Clip* info = getChildByName("currUpg")) info->gotoAndStop(n);
    showSelection(n);
    setText(getChildByName("costText"), decimal(priceOf(n, level)));
    noneFilterAll();
    testBuyButton();
    if (ClipPtr target = icon(n) ? icon(n)->self() : nullptr) {
        GlowFilter lit;
        lit.color = colorParam;
        lit.alpha = 1;
        lit.blurX = lit.blurY = paramBlur;
        lit.strength = strength;
        shell_->services().runtime.tweens.glowTo(target, timeBlur, lit);
    }
}

void Shop::showSelection(int n) {
    Clip* info = getChildByName("currUpg");
    if (info == nullptr) return;
    const UpgradeText words = describe(n, shell_->upgrade(n));
    setText(info->getChildByName("title"), words.title);
    for (std::size_t i = 0; i < words.desc.size(); ++i) {
        // The lines are named from 1, so words.desc[0] goes to "desc1".
        setText(info->getChildByName("desc" + std::to_string(i + 1)), words.desc[i]);
    }
    setText(info->getChildByName("now"), words.now);
    setText(info->getChildByName("next"), words.next);
}

void Shop::onClickBuy() {
    buyUpgr(selected());
    // A purchase changes both the experience and the price of the next step, so the button is
    // tested again before the save.
    testBuyButton();
    saveLevel();
}

// The level comes from the display's frame when there is one, and a purchase sets both it and the
// shell to the same new level. On false nothing has changed. Experience equal to the price is
// enough: 60 buys an upgrade that costs 60 and leaves 0.
bool Shop::buyUpgr(int n) {
    if (n < 1 || n > Upgrades) return false;
    Clip* display = levelDisplay(n);
    const int level = display != nullptr ? display->currentFrame() : shell_->upgrade(n);
    const double price = priceOf(n, level);
    if (level >= TopUpgradeLevel || shell_->currentExp < price) return false;

    shell_->currentExp -= price;
    const int next = level + 1;
    if (display != nullptr) display->gotoAndStop(next);
    // The shell must have the new level before showSelection() and setFilterBuy() run, as both
    // read it from there.
    shell_->setUpgradeLevel(n, next);
    if (Clip* cur = getChildByName("curLevel")) cur->gotoAndStop(next);
    refreshExpText();
    setText(getChildByName("costText"), decimal(priceOf(n, next)));
    showSelection(n);
    setFilterBuy();
    return true;
}

void Shop::testBuyButton() {
    Clip* buy = getChildByName("buyBtn");
    if (buy == nullptr) return;
    const int n = selected();
    const bool affordable = shell_->currentExp >= priceOf(n, shell_->upgrade(n));
    buy->gotoAndStop(affordable ? 2 : 1);
}

// All nine markers are set again after a purchase, because spending on one upgrade can put the
// others out of reach.
void Shop::setFilterBuy() {
    for (int n = 1; n <= Upgrades; ++n) {
        Clip* i = icon(n);
        Clip* ind = i != nullptr ? i->getChildByName("ind") : nullptr;
        if (ind != nullptr) ind->visible = shell_->currentExp >= priceOf(n, shell_->upgrade(n));
    }
}

void Shop::noneFilterAll() {
    Tweener& tweens = shell_->services().runtime.tweens;
    GlowFilter off;
    off.color = colorParam;
    off.alpha = 0;
    off.blurX = off.blurY = paramBlur;
    off.strength = strength;
    for (int n = 1; n <= Upgrades; ++n) {
        Clip* i = icon(n);
        if (i == nullptr) continue;
        // A glow still coming up on another icon stops here, or it would light up again.
        tweens.killTweensOf(i);
        // Zero time and zero alpha put the glow out at once, with the same colour and blur as the
        // lit one.
        tweens.glowTo(i->self(), 0, off);
    }
}

// Rounded down, so the display does not promise more than there is: 59.9 shows as 59 and does not
// seem to cover a price of 60.
void Shop::refreshExpText() {
    setText(getChildByName("expText"),
            std::to_string(static_cast<long long>(std::floor(shell_->currentExp))));
}

void Shop::saveLevel() {
    // The whole save, not only what the shop changes: a frontier win whose commit failed is
    // carried by this one.
    shell_->saveGame();
}

// No save is needed here, since setUp() and each click on the buy button have already made one.
void Shop::gotoSL() {
    shell_->playSnd("clickSnd");
    shell_->gotoScreen("sl");
}

}  // namespace kelvorn
