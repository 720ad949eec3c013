#include "console/console.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <istream>
#include <ostream>

#include "console/console_battle.h"

namespace kelvorn {

namespace {

// The most frames one `tick` or `wait` may advance.
constexpr std::uint64_t MaxFrames = 10'000'000;

constexpr std::array<std::string_view, 6> GotoLabels{"cover", "sl",      "shop",
                                                     "game",  "restart", "final"};

std::vector<std::string> tokenize(std::string_view line) {
    std::vector<std::string> words;
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

[[noreturn]] void refuse(std::string message) {
    throw CommandError{std::move(message)};
}

void expectArgs(const Console::Args& args, std::size_t min, std::size_t max,
                std::string_view usage) {
    if (args.size() < min || args.size() > max) refuse("usage: " + std::string(usage));
}

// Frames for `wait S`: ceil(S * 30), where a product within rounding error of a whole number
// counts as that number, so that "wait 0.1" is 3 frames and not 4.
std::uint64_t framesForSeconds(double seconds) {
    const double exact = seconds * FramesPerSecond;
    const double nearest = std::round(exact);
    if (std::fabs(exact - nearest) <= 1e-9 * std::max(1.0, nearest)) {
        return static_cast<std::uint64_t>(nearest);
    }
    return static_cast<std::uint64_t>(std::ceil(exact));
}

Json treeOf(const Clip& clip) {
    Json node = Json::object();
    node.set("name", clip.name);
    node.set("visible", clip.visible);
    node.set("frame", clip.currentFrame());
    if (auto label = clip.currentLabel()) {
        node.set("label", *label);
    } else {
        node.set("label", nullptr);
    }
    node.set("x", clip.x);
    node.set("y", clip.y);
    node.set("alpha", clip.alpha);
    if (clip.text) node.set("text", *clip.text);
    Json children = Json::array();
    for (const auto& child : clip.children()) children.push(treeOf(*child));
    node.set("children", std::move(children));
    return node;
}

Json hitPath(Clip* hit) {
    return hit ? Json(hit->path()) : Json(nullptr);
}

// Where the pointer goes to reach a named object: its registration point when that point takes
// the pointer for the object (or one of its parts), else the centre of its drawing, else the
// centre of its hit shape.
Point aimAt(Clip& clip) {
    const Point reg = clip.localToGlobal({0, 0});
    if (clip.hitTest(reg) != nullptr) return reg;
    if (clip.boundsW > 0 && clip.boundsH > 0) {
        return clip.localToGlobal(
            {clip.boundsX + clip.boundsW / 2, clip.boundsY + clip.boundsH / 2});
    }
    switch (clip.hitArea.kind) {
        case HitShape::Kind::Rect:
            return clip.localToGlobal(
                {clip.hitArea.x + clip.hitArea.w / 2, clip.hitArea.y + clip.hitArea.h / 2});
        case HitShape::Kind::Circle:
            return clip.localToGlobal({clip.hitArea.x, clip.hitArea.y});
        case HitShape::Kind::None:
            break;
    }
    return reg;
}

void setUpgrade(MainClass& main, int n, int level) {
    const auto i = static_cast<std::size_t>(level - 1);
    main.upgrade(n) = level;
    switch (n) {
        case 1:
            main.increaseRateKoef = valUpg1[i];
            break;
        case 2:
            main.unitSpeedKoef = valUpg2[i];
            break;
        case 3:
            main.moneyKoef = valUpg3[i];
            break;
        case 4:
            main.addMaxWarriorAmount = valUpg4[i];
            break;
        case 5:
            main.addExpKoef = valUpg5[i];
            break;
        case 6:
            main.reinfAmount = valUpg6[i];
            break;
        case 7:
            main.bombDamage = valUpg7[i];
            break;
        case 8:
            main.addPopulation = valUpg8[i];
            break;
        case 9:
            main.bonusTimeKoef = valUpg91[i];
            main.bonusMoneyKoef = valUpg92[i];
            break;
        default:
            break;
    }
}

}  // namespace

std::uint64_t parseCountArg(std::string_view text, std::uint64_t max, std::string_view what) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    if (text.empty() || res.ec != std::errc{} || res.ptr != end || value > max) {
        refuse(std::string(what) + " must be a whole number from 0 to " + std::to_string(max) +
               ", not '" + std::string(text) + "'");
    }
    return value;
}

long long parseIntegerArg(std::string_view text, long long min, long long max,
                          std::string_view what) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    if (text.empty() || res.ec != std::errc{} || res.ptr != end || value < min || value > max) {
        refuse(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", not '" + std::string(text) + "'");
    }
    return value;
}

double parseNumberArg(std::string_view text, std::string_view what) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    if (text.empty() || res.ec != std::errc{} || res.ptr != end || !std::isfinite(value)) {
        refuse(std::string(what) + " must be a finite number, not '" + std::string(text) + "'");
    }
    return value == 0 ? 0.0 : value;  // no "-0" in the state
}

Console::Console(Game& game) : game_(game) {
    addPathRoot("screen",
                [this]() -> Clip* { return game_.main ? game_.main->screen() : nullptr; });
    registerBaseCommands();
    registerBattleCommands(*this);
}

std::string Console::execute(std::string_view line) {
    Args words = tokenize(line);
    if (words.empty() || words.front().front() == '#') return {};
    Json reply = Json::object();
    reply.set("ok", true);
    try {
        const auto it = commands_.find(words.front());
        if (it == commands_.end()) refuse("unknown command: " + words.front());
        // A copy, so that a handler may replace its own command.
        const Handler handler = it->second;
        const Args args(words.begin() + 1, words.end());
        handler(args, reply);
    } catch (const CommandError& e) {
        reply = Json::object();
        reply.set("ok", false);
        reply.set("error", e.message);
    } catch (const std::exception& e) {
        reply = Json::object();
        reply.set("ok", false);
        reply.set("error", std::string(e.what()));
    }
    return reply.dump();
}

void Console::addCommand(std::string name, Handler handler) {
    commands_[std::move(name)] = std::move(handler);
}

void Console::advance(std::uint64_t frames) {
    game_.tick(frames);
}

void Console::addPathRoot(std::string name, PathRoot root) {
    for (auto& [n, r] : roots_) {
        if (n == name) {
            r = std::move(root);
            return;
        }
    }
    roots_.emplace_back(std::move(name), std::move(root));
}

void Console::addSetter(std::string name, Setter setter) {
    setters_.emplace_back(std::move(name), std::move(setter));
}

Clip* Console::resolvePath(std::string_view path) const {
    auto missing = [&]() -> CommandError {
        return CommandError{"no object at " + std::string(path)};
    };
    if (path.empty() || path.front() == '.' || path.back() == '.' ||
        path.find("..") != std::string_view::npos) {
        throw missing();
    }
    const std::size_t dot = path.find('.');
    const std::string_view first = path.substr(0, dot);
    const std::string_view rest =
        dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);

    Clip* start = nullptr;
    for (const auto& [name, root] : roots_) {
        if (name == first) {
            start = root();
            break;
        }
    }
    if (!start && game_.main && game_.main->screen()) {
        start = game_.main->screen()->getChildByName(first);
    }
    for (const auto& fallback : fallbacks_) {
        if (start) break;
        start = fallback(first);
    }
    if (start) {
        Clip* found = rest.empty() ? start : start->find(rest);
        if (found) return found;
    }
    // The full path from the stage, as `hit` replies name objects.
    if (Clip* found = game_.runtime.stage->find(path)) return found;
    throw missing();
}

Json Console::snapshot() {
    const MainClass& main = *game_.main;
    Json state = Json::object();
    state.set("frame", game_.runtime.clock.frame());
    if (main.screenName().empty()) {
        state.set("screen", nullptr);
    } else {
        state.set("screen", main.screenName());
    }
    state.set("selectedLevel", main.selectedLevel);
    state.set("maxLevel", main.maxLevel);
    state.set("currentExp", main.currentExp);
    Json upgrades = Json::array();
    for (int n = 1; n <= 9; ++n) upgrades.push(game_.main->upgrade(n));
    state.set("upgrades", std::move(upgrades));
    state.set("game", nullptr);
    for (const auto& ext : stateExtensions_) ext(state);
    return state;
}

void Console::registerBaseCommands() {
    auto framesReply = [this](Json& reply) { reply.set("frame", game_.runtime.clock.frame()); };

    addCommand("tick", [this, framesReply](const Args& args, Json& reply) {
        expectArgs(args, 0, 1, "tick [N]");
        const std::uint64_t n = args.empty() ? 1 : parseCountArg(args[0], MaxFrames, "tick: N");
        advance(n);
        framesReply(reply);
    });

    addCommand("wait", [this, framesReply](const Args& args, Json& reply) {
        expectArgs(args, 1, 1, "wait S");
        const double maxSeconds = static_cast<double>(MaxFrames) / FramesPerSecond;
        const double s = parseNumberArg(args[0], "wait: S");
        if (s < 0 || s > maxSeconds) {
            refuse("wait: S must be from 0 to " + std::to_string(MaxFrames / FramesPerSecond) +
                   " seconds, not '" + args[0] + "'");
        }
        advance(framesForSeconds(s));
        framesReply(reply);
    });

    addCommand("state", [this](const Args& args, Json& reply) {
        expectArgs(args, 0, 0, "state");
        Json state = snapshot();
        for (const auto& [key, value] : state.asObject()) reply.set(key, value);
    });

    auto listReply = [](Json& reply, const char* field, std::vector<std::string> items) {
        Json list = Json::array();
        for (auto& item : items) list.push(std::move(item));
        reply.set(field, std::move(list));
    };
    addCommand("log", [this, listReply](const Args& args, Json& reply) {
        expectArgs(args, 0, 0, "log");
        listReply(reply, "lines", game_.log.take());
    });
    addCommand("pages", [this, listReply](const Args& args, Json& reply) {
        expectArgs(args, 0, 0, "pages");
        listReply(reply, "pages", game_.tracker.take());
    });
    addCommand("sounds", [this, listReply](const Args& args, Json& reply) {
        expectArgs(args, 0, 0, "sounds");
        listReply(reply, "sounds", game_.recordingSound.take());
    });

    // --- set: the game-state fields of the shell ---------------------------------------------
    addSetter("selectedLevel", [this](std::string_view, const std::string& v) {
        game_.main->selectedLevel =
            static_cast<unsigned>(parseIntegerArg(v, 0, LevelCount - 1, "selectedLevel"));
    });
    addSetter("maxLevel", [this](std::string_view, const std::string& v) {
        game_.main->maxLevel = static_cast<unsigned>(parseIntegerArg(v, 0, LevelCount, "maxLevel"));
    });
    addSetter("currentExp", [this](std::string_view, const std::string& v) {
        const double exp = parseNumberArg(v, "currentExp");
        if (exp < 0) refuse("currentExp must not be negative, not '" + v + "'");
        game_.main->currentExp = exp;
    });
    for (int n = 1; n <= 9; ++n) {
        const std::string field = "upgrade" + std::to_string(n);
        addSetter(field, [this, n, field](std::string_view, const std::string& v) {
            const auto level = static_cast<int>(parseIntegerArg(v, 1, TopUpgradeLevel, field));
            setUpgrade(*game_.main, n, level);
        });
    }
    addCommand("set", [this](const Args& args, Json&) {
        expectArgs(args, 2, 2, "set FIELD VALUE");
        const std::string& field = args[0];
        for (auto it = setters_.rbegin(); it != setters_.rend(); ++it) {
            const std::string& name = it->first;
            const bool prefix = !name.empty() && name.back() == '.';
            const bool matches =
                prefix ? field.size() > name.size() && field.starts_with(name) : name == field;
            if (matches) {
                // A copy: the setter may register setters of its own.
                const Setter setter = it->second;
                setter(field, args[1]);
                return;
            }
        }
        refuse("unknown field: " + field);
    });

    addCommand("goto", [this](const Args& args, Json& reply) {
        expectArgs(args, 1, 1, "goto LABEL");
        const std::string& label = args[0];
        if (std::find(GotoLabels.begin(), GotoLabels.end(), label) == GotoLabels.end()) {
            refuse("unknown screen: " + label + " (one of cover, sl, shop, game, restart, final)");
        }
        game_.main->gotoScreen(label);
        reply.set("screen", game_.main->screenName());
    });

    addCommand("tree", [this](const Args& args, Json& reply) {
        expectArgs(args, 0, 1, "tree [PATH]");
        const Clip* root = args.empty() ? game_.runtime.stage.get() : resolvePath(args[0]);
        reply.set("tree", treeOf(*root));
    });

    // --- pointer and keys --------------------------------------------------------------------
    // The pointer commands take "X Y" or one PATH. The reply's `hit` is the object under the
    // point as the event finds it, named before any handler runs (a click may well discard it).
    enum class Pointer { Move, Press, Release, Click };
    auto pointerCommand = [this](Pointer kind, const char* usage) {
        return [this, kind, usage](const Args& args, Json& reply) {
            expectArgs(args, 1, 2, usage);
            Point p;
            const bool byPath = args.size() == 1;
            if (byPath) {
                p = aimAt(*resolvePath(args[0]));
            } else {
                p = {parseNumberArg(args[0], "X"), parseNumberArg(args[1], "Y")};
            }
            Stage& stage = *game_.runtime.stage;
            reply.set("hit", hitPath(stage.hitTest(p)));
            switch (kind) {
                case Pointer::Move:
                    stage.pointerMove(p.x, p.y);
                    break;
                case Pointer::Press:
                    stage.pointerDown(p.x, p.y);
                    break;
                case Pointer::Release:
                    stage.pointerUp(p.x, p.y);
                    break;
                case Pointer::Click:
                    stage.pointerDown(p.x, p.y);
                    stage.pointerUp(p.x, p.y);
                    break;
            }
            if (byPath) {
                reply.set("x", p.x);
                reply.set("y", p.y);
            }
        };
    };
    addCommand("move", pointerCommand(Pointer::Move, "move X Y | move PATH"));
    addCommand("press", pointerCommand(Pointer::Press, "press X Y | press PATH"));
    addCommand("release", pointerCommand(Pointer::Release, "release X Y | release PATH"));
    addCommand("click", pointerCommand(Pointer::Click, "click X Y | click PATH"));

    addCommand("drag", [this](const Args& args, Json& reply) {
        if (args.size() != 2 && args.size() != 4) refuse("usage: drag A B | drag X1 Y1 X2 Y2");
        Point a, b;
        if (args.size() == 2) {
            a = aimAt(*resolvePath(args[0]));
            b = aimAt(*resolvePath(args[1]));
        } else {
            a = {parseNumberArg(args[0], "X1"), parseNumberArg(args[1], "Y1")};
            b = {parseNumberArg(args[2], "X2"), parseNumberArg(args[3], "Y2")};
        }
        Stage& stage = *game_.runtime.stage;
        stage.pointerDown(a.x, a.y);
        stage.pointerMove(b.x, b.y);
        advance(1);
        reply.set("hit", hitPath(stage.hitTest(b)));
        stage.pointerUp(b.x, b.y);
    });

    addCommand("key", [this](const Args& args, Json&) {
        expectArgs(args, 1, 1, "key CODE");
        game_.runtime.stage->keyDown(static_cast<int>(parseIntegerArg(args[0], 0, 65535, "CODE")));
    });

    addCommand("screenshot", [this](const Args& args, Json& reply) {
        expectArgs(args, 1, 1, "screenshot FILE");
        if (!screenshotHook_) refuse("screenshots need the desktop build");
        screenshotHook_(args[0]);
        reply.set("file", args[0]);
    });

    addCommand("quit", [this](const Args& args, Json&) {
        expectArgs(args, 0, 0, "quit");
        quit_ = true;
    });
}

int runConsole(Console& console, std::istream& in, std::ostream& out) {
    std::string line;
    while (!console.quitRequested() && std::getline(in, line)) {
        const std::string reply = console.execute(line);
        if (reply.empty()) continue;
        out << reply << '\n';
        out.flush();
    }
    return 0;
}

}  // namespace kelvorn
