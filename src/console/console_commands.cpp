// The console's base commands: frames (tick, wait), the state and its set fields, the log, pages
// and sounds, screens (goto), the display tree, screenshots and quit.
#include "console/console.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "console/console_internal.h"

namespace kelvorn {

using detail::expectArgs;
using detail::refuse;

namespace {

// The most frames one `tick` or `wait` may advance.
constexpr std::uint64_t MaxFrames = 10'000'000;

// `goto` checks its argument against this list before it touches the game. Its refusal message
// spells out the same labels by hand, so a change here needs the same change there.
constexpr std::array<std::string_view, 6> GotoLabels{"cover", "sl",      "shop",
                                                     "game",  "restart", "final"};

// Frames for `wait S`: ceil(S * 30), where a product within rounding error of a whole number
// counts as that number, so that "wait 0.1" is 3 frames and not 4. Any wait longer than none
// moves at least one frame, however short it is.
std::uint64_t framesForSeconds(double seconds) {
    if (seconds <= 0) return 0;
    const double exact = seconds * FramesPerSecond;
    const double nearest = std::round(exact);
    // The tolerance is 1e-9 of a frame for small products and grows in proportion above one frame,
    // reaching 0.01 at ten million frames. A wait of 0.05 seconds gives 1.5 frames, which is
    // outside it, so the ceiling makes it 2.
    if (std::fabs(exact - nearest) <= 1e-9 * std::max(1.0, nearest)) {
        // A tiny wait such as 1e-12 seconds rounds to zero frames within the tolerance, and the
        // lower bound of 1 turns that into one frame.
        return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(nearest));
    }
    return static_cast<std::uint64_t>(std::ceil(exact));
}

// Builds the node depth first, with children in the clip's own order. Invisible clips are listed
// too, with "visible" false, and their subtrees are not skipped.
Json treeOf(const Clip& clip) {
    Json node = Json::object();
    node.set("name", clip.name);
    node.set("visible", clip.visible);
    node.set("frame", clip.currentFrame());
    if (auto label = clip.currentLabel()) {
        node.set("label", *label);
    } else {
        // The "label" key is present even when the frame has no label, whereas "text" below
        // appears just for clips that carry text.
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

}  // namespace

snapshot::State Console::state() {
    return snapshot::take(game_);
}

void Console::state(snapshot::State& into, bool routes) {
    snapshot::take(game_, into, routes);
}

Json Console::snapshot() {
    // The local variable hides the member function of the same name, so the call has to go through
    // `this`.
    Json state = snapshot::toJson(this->state());
    // Extensions run in the order they were added, after the built-in fields are in place, so a
    // later one sees what the earlier ones wrote.
    for (const auto& ext : stateExtensions_) ext(state);
    return state;
}

void Console::registerBaseCommands() {
    // The handlers below capture this helper by copy, because it is a local that is gone once
    // registration returns.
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
        // Checking the range before the conversion bounds the value that framesForSeconds casts to
        // an integer. The ceiling is ten million frames, about 333,333 seconds at 30 frames a
        // second.
        if (s < 0 || s > maxSeconds) {
            refuse("wait: S must be from 0 to " + std::to_string(MaxFrames / FramesPerSecond) +
                   " seconds, not '" + quoteText(args[0]) + "'");
        }
        advance(framesForSeconds(s));
        framesReply(reply);
    });

    addCommand("state", [this](const Args& args, Json& reply) {
        expectArgs(args, 0, 0, "state");
        Json state = snapshot();
        // The fields are copied one by one so that they sit beside "ok" at the top level of the
        // reply instead of inside a nested object.
        for (const auto& [key, value] : state.asObject()) reply.set(key, value);
    });

    // The items are taken by value so that their strings can be moved into the reply.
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
        // The parser throws before the assignment happens, so a refused value leaves the field as
        // it was. The top value is LevelCount - 1 here, while `maxLevel` may equal LevelCount.
        game_.main->selectedLevel =
            static_cast<unsigned>(parseIntegerArg(v, 0, LevelCount - 1, "selectedLevel"));
    });
    addSetter("maxLevel", [this](std::string_view, const std::string& v) {
        game_.main->maxLevel = static_cast<unsigned>(parseIntegerArg(v, 0, LevelCount, "maxLevel"));
    });
    addSetter("currentExp", [this](std::string_view, const std::string& v) {
        game_.main->currentExp = parseAmountArg(v, "currentExp");
    });
    for (int n = 1; n <= 9; ++n) {
        const std::string field = "upgrade" + std::to_string(n);
        // The number and name are captured by value, as the loop's variables do not outlive their
        // pass. Levels start at 1, so 0 is refused.
        addSetter(field, [this, n, field](std::string_view, const std::string& v) {
            const auto level = static_cast<int>(parseIntegerArg(v, 1, TopUpgradeLevel, field));
            game_.main->setUpgradeLevel(n, level);
        });
    }
    addCommand("set", [this](const Args& args, Json&) {
        expectArgs(args, 2, 2, "set FIELD VALUE");
        const std::string& field = args[0];
        // Searching from the back is what makes the latest registration win, since addSetter
        // appends and keeps earlier entries of the same name.
        for (auto it = setters_.rbegin(); it != setters_.rend(); ++it) {
            const std::string& name = it->first;
            const bool prefix = !name.empty() && name.back() == '.';
            // A prefix needs at least one character after it: "base." takes "base.base3.owner" but
            // not the bare "base.", which ends as an unknown field.
            const bool matches =
                prefix ? field.size() > name.size() && field.starts_with(name) : name == field;
            if (matches) {
                // A copy: the setter may register setters of its own.
                const Setter setter = it->second;
                setter(field, args[1]);
                return;
            }
        }
        refuse("unknown field: " + quoteText(field));
    });

    addCommand("goto", [this](const Args& args, Json& reply) {
        expectArgs(args, 1, 1, "goto LABEL");
        const std::string& label = args[0];
        if (std::find(GotoLabels.begin(), GotoLabels.end(), label) == GotoLabels.end()) {
            refuse("unknown screen: " + quoteText(label) +
                   " (one of cover, sl, shop, game, restart, final)");
        }
        game_.main->gotoScreen(label);
        // The name is read back after the change, so the reply gives the screen the game reports
        // and not the label that was asked for.
        reply.set("screen", game_.main->screenName());
    });

    addCommand("tree", [this](const Args& args, Json& reply) {
        expectArgs(args, 0, 1, "tree [PATH]");
        // resolvePath throws when nothing is found and never returns null, so a bad path is
        // refused before the dereference below.
        const Clip* root = args.empty() ? game_.runtime.stage.get() : resolvePath(args[0]);
        reply.set("tree", treeOf(*root));
    });

    addCommand("screenshot", [this](const Args& args, Json& reply) {
        expectArgs(args, 1, 1, "screenshot FILE");
        if (!screenshotHook_) refuse("screenshots need the desktop build");
        try {
            screenshotHook_(args[0]);
        } catch (CommandError& e) {
            // The camera's message names the file: quoted as every refusal quotes the line.
            const std::string& file = args[0];
            if (file.size() > MaxQuoted) {
                const std::string shown = quoteText(file);
                for (std::size_t at = e.message.find(file); at != std::string::npos;
                     at = e.message.find(file, at + shown.size())) {
                    // A 250-byte name shrinks to at most 200 bytes, and the search resumes after
                    // the inserted text, so the replacement is not scanned again.
                    e.message.replace(at, file.size(), shown);
                }
            }
            // The exception was caught by reference, so this rethrows the same object with its
            // edited message, and execute turns it into the error reply.
            throw;
        }
        reply.set("file", args[0]);
    });

    addCommand("quit", [this](const Args& args, Json&) {
        expectArgs(args, 0, 0, "quit");
        // This just raises the flag. The loop in runConsole stops at its next check, after this
        // command's reply has gone out.
        quit_ = true;
    });
}

}  // namespace kelvorn
