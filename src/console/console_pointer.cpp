// Paths and the pointer: resolving a dotted path to a clip, where the pointer aims at it, and the
// commands that move, press, release, click and drag the pointer or press a key.
#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_internal.h"

namespace kelvorn {

using detail::expectArgs;
using detail::refuse;

namespace {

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

}  // namespace

void Console::addPathRoot(std::string name, PathRoot root) {
    for (auto& [n, r] : roots_) {
        if (n == name) {
            r = std::move(root);
            return;
        }
    }
    roots_.emplace_back(std::move(name), std::move(root));
}

Clip* Console::resolvePath(std::string_view path) const {
    if (Clip* found = findPath(path)) return found;
    throw CommandError{"no object at " + quoteText(path)};
}

Clip* Console::findPath(std::string_view path) const {
    if (path.empty() || path.front() == '.' || path.back() == '.' ||
        path.find("..") != std::string_view::npos) {
        return nullptr;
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
    return game_.runtime.stage->find(path);
}

void Console::registerPointerCommands() {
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

    // `drag A B C ...`: press at the first point, move through each of the others with a frame
    // after every move, release at the last. The points are paths (or base names), or all of
    // them X Y pairs.
    addCommand("drag", [this](const Args& args, Json& reply) {
        const char* usage = "usage: drag A B [C ...] | drag X1 Y1 X2 Y2 [X3 Y3 ...]";
        if (args.size() < 2) refuse(usage);
        const bool numbers = std::all_of(args.begin(), args.end(), [](const std::string& a) {
            try {
                parseNumberArg(a, "X");
                return true;
            } catch (const CommandError&) {
                return false;
            }
        });
        std::vector<Point> points;
        if (numbers) {
            if (args.size() < 4 || args.size() % 2 != 0) refuse(usage);
            for (std::size_t i = 0; i < args.size(); i += 2) {
                points.push_back({parseNumberArg(args[i], "X"), parseNumberArg(args[i + 1], "Y")});
            }
        } else {
            for (const std::string& a : args) points.push_back(aimAt(*resolvePath(a)));
        }
        Stage& stage = *game_.runtime.stage;
        stage.pointerDown(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i) {
            stage.pointerMove(points[i].x, points[i].y);
            advance(1);
        }
        const Point last = points.back();
        reply.set("hit", hitPath(stage.hitTest(last)));
        stage.pointerUp(last.x, last.y);
    });

    addCommand("key", [this](const Args& args, Json&) {
        expectArgs(args, 1, 1, "key CODE");
        game_.runtime.stage->keyDown(static_cast<int>(parseIntegerArg(args[0], 0, 65535, "CODE")));
    });
}

}  // namespace kelvorn
