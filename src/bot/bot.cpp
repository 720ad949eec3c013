#include "bot/bot.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>

#include "bot/battle_planner.h"
#include "bot/bot_view.h"
#include "console/console.h"
#include "console/json.h"
#include "levels/level_def.h"

namespace kelvorn {

namespace {

using bot::Ability;
using bot::BattleView;
using bot::Move;
using bot::ScreenView;

constexpr int Fps = 30;
constexpr int WindowSettle = 30;  // the result windows slide in for 0.7 s
constexpr int MaxPurchases = 12;  // per visit of the shop

// The upgrades in the order the bot wants them: growth first (it counts twice), then income
// (the abilities), speed, cheaper and quicker abilities, the caps, then the ability strengths.
constexpr std::array<int, 9> ShopPreference{1, 3, 2, 9, 4, 6, 8, 7, 5};

const char* buttonOf(Move::Kind kind) {
    switch (kind) {
        case Move::Kind::Catapult:
            return "hud.useCatapultBtn";
        case Move::Kind::Boom:
            return "hud.useDemoBangBtn";
        case Move::Kind::Bomber:
            return "hud.useBirdBtn";
        case Move::Kind::Reinforce:
            return "hud.moreTroops";
        case Move::Kind::Send:
            break;
    }
    return "";
}

Ability abilityOf(Move::Kind kind) {
    switch (kind) {
        case Move::Kind::Catapult:
            return bot::Catapult;
        case Move::Kind::Boom:
            return bot::Boom;
        case Move::Kind::Bomber:
            return bot::Bomber;
        default:
            return bot::Reinforcements;
    }
}

}  // namespace

struct Bot::Impl {
    Console& console;
    BotOptions opt;
    unsigned want = 0;
    bool finished = false;
    std::vector<BotLevelReport> reports;
    std::function<void(const BotLevelReport&)> onReport;

    // The play under way.
    std::unique_ptr<bot::BattlePlanner> planner;
    std::uint64_t playStart = 0;
    int attempts = 0;
    bool resultSeen = false;
    std::uint64_t resultFrame = 0;
    std::uint64_t nextCommand = 0;
    // An ability being used: its button was clicked, the base comes next.
    std::optional<Move> ability;
    int abilityStage = 0;
    bool restarting = false;  // a play given up: through the pause window to its restart
    int tutorialUsed = 0;     // the ability tutorial whose ability has been used

    // The shop visit under way.
    std::size_t shopItem = 0;
    int shopStage = 0;
    int purchases = 0;

    Impl(Console& c, BotOptions o) : console(c), opt(o), want(o.firstLevel) {}

    // Gives one console line; every line the bot gives passes here.
    std::string say(const std::string& line) {
        std::string reply = console.execute(line);
        if (opt.transcript) opt.transcript(line, reply);
        return reply;
    }
    Json run(const std::string& line) {
        auto reply = Json::parse(say(line));
        return reply ? *reply : Json::object();
    }
    // Gives a command whose reply tells only whether it was taken: every reply starts with
    // its `ok`.
    bool ok(const std::string& line) { return say(line).starts_with(R"({"ok":true)"); }

    // --- what the bot sees: through the console's queries, or the values behind them -----
    // What the bot saw, kept from one look to the next so that looking allocates nothing: the
    // view of each step, and a second one for a look in the middle of a step.
    snapshot::State seenState;
    ScreenView stepView, afterView;
    const ScreenView* look(ScreenView& into) {
        if (opt.readThroughConsole) {
            auto s = bot::readState(run("state"));
            if (!s) return nullptr;
            into = std::move(*s);
            return &into;
        }
        console.state(seenState, false);  // the bot reads no routes off the state
        bot::readState(seenState, into);
        return &into;
    }
    // The clip at `path` as `tree PATH` shows it: its `visible` and `frame`, or nothing.
    struct Seen {
        bool visible = false;
        int frame = 0;
    };
    std::optional<Seen> seen(const std::string& path) {
        if (!opt.readThroughConsole) {
            const Clip* clip = console.findPath(path);
            if (clip == nullptr) return std::nullopt;
            return Seen{clip->visible, clip->currentFrame()};
        }
        const Json reply = run("tree " + path);
        const Json* t = reply.get("tree");
        if (t == nullptr) return std::nullopt;
        Seen s;
        const Json* v = t->get("visible");
        s.visible = v != nullptr && v->isBool() && v->asBool();
        const Json* f = t->get("frame");
        s.frame = f != nullptr && f->isNumber() ? static_cast<int>(f->asNumber()) : 0;
        return s;
    }
    // Whether the clip at `path` is there and shown.
    bool shown(const std::string& path) {
        const auto s = seen(path);
        return s && s->visible;
    }
    void trace(const std::string& text) {
        if (opt.trace != nullptr) *opt.trace << text << "\n";
    }

    int gap() const { return opt.commandGap; }

    void report(const ScreenView& s, bool won) {
        BotLevelReport r;
        r.level = want;
        r.won = won;
        r.attempts = attempts;
        r.ticks = s.frame - playStart;
        r.seconds = static_cast<double>(r.ticks) / Fps;
        r.experience = s.currentExp;
        reports.push_back(r);
        if (onReport) onReport(r);
        trace("level " + std::to_string(want) + (won ? " won" : " lost"));
    }

    // A play is over: won moves on, lost (or too long) counts an attempt.
    void endPlay(const ScreenView& s, bool won) {
        planner.reset();
        ability.reset();
        if (won) {
            report(s, true);
            attempts = 0;
            if (want >= opt.lastLevel) {
                finished = true;
            } else {
                ++want;
            }
            return;
        }
        if (attempts >= opt.maxAttempts) {
            report(s, false);
            finished = true;
        }
    }

    int step() {
        if (finished) return gap();
        const ScreenView* state = look(stepView);
        if (state == nullptr) return 1;
        const ScreenView& s = *state;
        if (s.screen == "preloader") {
            // Its play button shows once the loading has finished.
            if (shown("playButton")) say("click playButton");
            return gap();
        }
        if (s.screen == "cover") {
            say("click playBtn");
            return gap();
        }
        if (s.screen == "sl") return levelSelect(s);
        if (s.screen == "shop") return shop(s);
        if (s.screen == "game") return battle(s);
        if (s.screen == "final") {
            // The last level's win leads here instead of the win window.
            if (planner || !resultSeen) {
                ++attempts;
                endPlay(s, true);
            }
            finished = true;
            return gap();
        }
        return gap();  // splash and the like: they move on by themselves
    }

    int levelSelect(const ScreenView& s) {
        if (want > s.maxLevel) {
            // Starting the campaign part-way: open the level first, as a saved game would have.
            say("set maxLevel " + std::to_string(want));
            say("goto sl");
            return 1;
        }
        resultSeen = false;
        if (want == s.maxLevel) {
            say("click nlBtn");
        } else {
            say("click lvl" + std::to_string(want + 1));
        }
        return gap();
    }

    int shop(const ScreenView& s) {
        auto leave = [this] {
            shopItem = 0;
            shopStage = 0;
            purchases = 0;
            say("click slBtn");
            return gap();
        };
        while (shopItem < ShopPreference.size()) {
            const int u = ShopPreference[shopItem];
            if (purchases >= MaxPurchases) return leave();
            if (s.upgrades[static_cast<std::size_t>(u - 1)] >= 6) {
                ++shopItem;
                continue;
            }
            if (shopStage == 0) {
                if (!ok("click upg" + std::to_string(u) + ".anim")) return leave();
                shopStage = 1;
                return gap();
            }
            // The buy button shows its enabled look (frame 2) while the price is affordable.
            const auto buy = seen("buyBtn");
            if (!buy) return leave();
            if (buy->frame == 2) {
                say("click buyBtn");
                ++purchases;
                trace("bought upgrade " + std::to_string(u));
                return gap();
            }
            shopStage = 0;
            ++shopItem;
        }
        return leave();
    }

    int battle(const ScreenView& s) {
        if (!s.battle) return 1;
        const BattleView& b = *s.battle;
        if (b.bases.empty()) return 1;

        if (restarting) {
            // The pause window is up (and has slid in): its restart button starts again.
            if (!b.pauseWindow) {
                say("key 80");
            } else {
                say("click hud.pauseWnd.onlyWnd.restartBtn");
                restarting = false;
                planner.reset();
            }
            return WindowSettle;
        }
        if (b.winWindow || b.loseWindow) {
            if (!resultSeen) {
                resultSeen = true;
                resultFrame = s.frame;
                ++attempts;
                endPlay(s, b.winWindow);
                if (b.loseWindow) trace("level " + std::to_string(b.level) + " lost, again");
                return 1;
            }
            if (s.frame < resultFrame + WindowSettle) return 1;
            if (finished) return gap();
            if (b.winWindow) {
                // The shop button's mark shows when an upgrade is affordable: then the shop,
                // else straight on to the next level.
                if (shown("hud.winWindow.onlyWnd.shopBtn.attention")) {
                    say("click hud.winWindow.onlyWnd.shopBtn");
                } else {
                    say("click hud.winWindow.onlyWnd.nextLevelBtn");
                }
            } else {
                say("click hud.loseWindow.onlyWnd.restartBtn");
                resultSeen = false;
            }
            return gap();
        }
        if (!planner) {
            const auto& levels = levelCatalogue();
            if (b.level >= levels.size()) return gap();
            planner = std::make_unique<bot::BattlePlanner>(levels[b.level], s.upgrades, gap());
            planner->setTrace(opt.trace);
            tutorialUsed = 0;
            playStart = s.frame;
            nextCommand = s.frame + static_cast<std::uint64_t>(gap());
            resultSeen = false;
            ability.reset();
            trace("level " + std::to_string(b.level) + " play " + std::to_string(attempts + 1));
        }
        if (s.frame - playStart > opt.attemptFrames) {
            // Too long: give this play up and start the level again.
            trace("level " + std::to_string(b.level) + " takes too long, again");
            ++attempts;
            endPlay(s, false);
            if (finished) return gap();
            restarting = true;
            return 1;
        }
        if (b.pauseWindow) {
            say("click hud.pauseWnd.onlyWnd.continueBtn");
            return gap();
        }
        planner->observe(s.frame, b);
        if (s.frame < nextCommand) return 1;
        if (b.level <= 4 && tutorial(b)) {
            nextCommand = s.frame + static_cast<std::uint64_t>(gap());
            return 1;
        }
        if (ability) {
            useAbility(s, b);
            nextCommand = s.frame + static_cast<std::uint64_t>(gap());
            return 1;
        }
        if (opt.idle || b.tutorialMode) return 1;
        const auto move = planner->decide(s.frame, b);
        if (!move) return 1;
        nextCommand = s.frame + static_cast<std::uint64_t>(gap());
        if (move->kind == Move::Kind::Send) {
            send(s, b, move->from, move->to, false);
        } else {
            say(std::string("click ") + buttonOf(move->kind));
            ability = move;
            abilityStage = 1;
        }
        return 1;
    }

    void send(const ScreenView& s, const BattleView& b, int from, int to, bool catapult) {
        const auto& src = b.bases[static_cast<std::size_t>(from)];
        const auto& dst = b.bases[static_cast<std::size_t>(to)];
        say("drag " + src.name + " " + dst.name);
        planner->noteSend(from, to, s.frame, src.warriors, catapult);
    }

    // The second half of an ability: its button was clicked; now the base (or the drag of the
    // catapult). A use that did not take is cancelled with a second click on the button.
    void useAbility(const ScreenView& s, const BattleView& b) {
        const Move m = *ability;
        const bool armed = b.abilities[abilityOf(m.kind)].armed;
        if (abilityStage == 1) {
            if (!armed) {
                ability.reset();
                return;
            }
            const auto& dst = b.bases[static_cast<std::size_t>(m.to)];
            switch (m.kind) {
                case Move::Kind::Catapult:
                    send(s, b, m.from, m.to, true);
                    break;
                case Move::Kind::Reinforce:
                    say("click " + dst.name);
                    planner->noteCarriers(m.to, s.frame, static_cast<int>(b.reinforcementsAmount));
                    break;
                case Move::Kind::Bomber:
                    say("click " + dst.name);
                    planner->noteBomb(m.to, s.frame, b.birdDamage);
                    break;
                default:
                    say("click " + dst.name);
                    break;
            }
            abilityStage = 2;
            return;
        }
        if (armed) say(std::string("click ") + buttonOf(m.kind));
        ability.reset();
    }

    // The tutorial levels: the OK of each message window, then the one move each step asks
    // for (the arrows and texts name the bases). True when a command was given.
    bool tutorial(const BattleView& b) {
        const auto wind = seen("tut.wind");
        if (!wind) return false;  // no tutorial clip: its window is still to come
        if (wind->visible) {
            trace("  tutorial " + std::to_string(b.tutorialNumber) + ": OK");
            say("click tut.wind.okBtn");
            return true;
        }
        if (!b.tutorialMode) return false;
        auto drag = [this, &b](const char* from, const char* to) {
            if (!b.mouseAviable) return false;
            trace(std::string("  tutorial ") + std::to_string(b.tutorialNumber) + ": " + from +
                  " -> " + to);
            say(std::string("drag ") + from + " " + to);
            return true;
        };
        auto useOn = [this, &b](Ability a, const char* button, const char* base) {
            const auto& ab = b.abilities[a];
            if (tutorialUsed == b.tutorialNumber) return false;
            if (!ab.armed) {
                if (!ab.charged || b.money <= ab.price) return false;
                say(std::string("click ") + button);
                return true;
            }
            if (!b.mouseAviable) return false;
            trace(std::string("  tutorial ") + std::to_string(b.tutorialNumber) + ": " + button +
                  " on " + base);
            say(std::string("click ") + base);
            // The bird's bomb falls a moment later, and only then does its tutorial end: the
            // ability is used once.
            const ScreenView* after = look(afterView);
            if (after != nullptr && after->battle && !after->battle->abilities[a].armed) {
                tutorialUsed = b.tutorialNumber;
            }
            return true;
        };
        switch (b.tutorialNumber) {
            case 1:
                return drag("base1", "base2");
            case 2:
                return drag("base2", "base6");
            case 3:
                if (b.tutorialStepIndex == 1) return drag("base1", "base2");
                if (b.tutorialStepIndex == 2) return drag("base6", "base2");
                if (b.tutorialStepIndex == 3) return drag("base2", "base4");
                return false;
            case 8:
                if (b.tutorialStepIndex == 1) return drag("base4", "base5");
                if (b.tutorialStepIndex == 2) return drag("base2", "base4");
                if (b.tutorialStepIndex == 3) return drag("base4", "base3");
                return false;
            case 4:
                return drag("base1", "base5");
            case 5: {
                const auto& cat = b.abilities[bot::Catapult];
                if (!cat.armed) {
                    if (!cat.charged || b.money <= cat.price) return false;
                    say("click hud.useCatapultBtn");
                    return true;
                }
                return drag("base1", "base6");
            }
            case 7:
                return useOn(bot::Boom, "hud.useDemoBangBtn", "base2");
            case 9:
                return useOn(bot::Bomber, "hud.useBirdBtn", "base3");
            case 6:
                return useOn(bot::Reinforcements, "hud.moreTroops", "base7");
            default:
                return false;
        }
    }
};

Bot::Bot(Console& console, BotOptions options) : impl_(std::make_unique<Impl>(console, options)) {}

Bot::~Bot() = default;

int Bot::step() {
    return std::max(1, impl_->step());
}

bool Bot::run(std::uint64_t frameBudget) {
    std::uint64_t spent = 0;
    while (!impl_->finished && spent < frameBudget) {
        const int wait = step();
        impl_->say("tick " + std::to_string(wait));
        spent += static_cast<std::uint64_t>(wait);
    }
    return allWon();
}

bool Bot::finished() const {
    return impl_->finished;
}

bool Bot::allWon() const {
    const auto& r = impl_->reports;
    const unsigned wanted = impl_->opt.lastLevel - impl_->opt.firstLevel + 1;
    return r.size() == wanted &&
           std::all_of(r.begin(), r.end(), [](const BotLevelReport& x) { return x.won; });
}

const std::vector<BotLevelReport>& Bot::reports() const {
    return impl_->reports;
}

void Bot::onReport(std::function<void(const BotLevelReport&)> handler) {
    impl_->onReport = std::move(handler);
}

}  // namespace kelvorn
