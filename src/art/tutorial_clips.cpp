// The nine tutorial clips. Each holds a message window `wind` (title, message, `okBtn`), its
// shading layers (`bg`, `bg1`, `bg2`: a dark overlay with soft holes at the step's bases or HUD
// button) and its arrows. Positions come from the tutorial's level in the catalogue and from the
// HUD, so the arrows and holes follow the map if it is redrawn.
#include "art/tutorial_clips.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "art/builtins.h"
#include "art/library.h"
#include "levels/level_def.h"

namespace kelvorn {

namespace {

void passPointer(Clip& c) {
    c.mouseEnabled = false;
    c.mouseChildren = false;
    for (const auto& child : c.children()) passPointer(*child);
}

}  // namespace

void TutorialShade::init() {
    passPointer(*this);
}

namespace art {

namespace {

constexpr double HalfW = Stage::Width / 2;
constexpr double HalfH = Stage::Height / 2;

// Holes: around a base (its picture is 32 px in radius) and around an ability button (66 px).
constexpr double BaseHole = 58;
constexpr double ButtonHole = 48;
// An arrow's tip stops this far from the centre of what it points at.
constexpr double ArrowGap = 36;

// The window: a panel, centred on the stage unless it would hide what the step points at; then
// placed where it hides least, narrower and taller where the map leaves no room for the wide one.
struct WindowSize {
    double w, h;
    double messageH;  // room for the message, above the OK button
};
constexpr std::array<WindowSize, 3> WindowSizes{{{440, 210, 86}, {380, 236, 112}, {330, 262, 138}}};
constexpr double WindowX = HalfW;
constexpr double WindowY = 290;
constexpr double StageMargin = 6;  // between the window and the stage's edge
constexpr int WindowSteps = 16;    // each size is tried on a grid of 17 by 17 places
// What a step points at must stay in sight: its bases' pictures with a little room (bases are
// 32 px in radius) and its buttons.
constexpr double TargetRoom = 40;
// Hiding the level's other bases, or the HUD's money counter and buttons (a rectangle each),
// counts this much of hiding what the step points at.
constexpr double OtherBaseWeight = 0.3;
constexpr double HudWeight = 0.6;
struct Box {
    double x0, y0, x1, y1;
};
constexpr std::array<Box, 3> HudBoxes{{{0, 0, 140, 60},       // money
                                       {680, 0, 800, 62},     // mute and pause
                                       {0, 528, 310, 600}}};  // ability buttons

// What a step points at: a base of the tutorial's level or a HUD control.
struct Target {
    std::string_view name;
    bool hud = false;
};
constexpr Target base(std::string_view n) {
    return {n, false};
}
constexpr Target button(std::string_view n) {
    return {n, true};
}

struct ArrowSpec {
    std::string_view name;
    Target at;
};

struct LayerLayout {
    std::string_view name;     // "bg", "bg1", "bg2"
    std::string_view library;  // the layer's own clip name
    std::vector<Target> holes;
    std::optional<Target> arrow;  // an arrow drawn as part of the layer
};

struct TutorialLayout {
    std::string_view clip;
    int level;
    std::string_view title;
    std::string_view message;
    std::vector<LayerLayout> layers;
    std::vector<ArrowSpec> arrows;
};

const std::vector<TutorialLayout>& tutorials() {
    static const std::vector<TutorialLayout> all{
        {"Tutorial1",
         0,
         "Your first order",
         "The arrow marks your anthill. Press it and drag to the grey anthill that the next "
         "arrow shows: half your warriors march out along the trail and take it.",
         {{"bg", "bg_shadow_tut1", {base("base1"), base("base2")}, {}}},
         {{"arr1", base("base1")}, {"arr2", base("base2")}}},
        {"Tutorial2_new",
         0,
         "Grow your colony",
         "That anthill is yours now. Drag from it to the empty anthill marked below: every "
         "anthill you hold raises new warriors.",
         {{"bg", "bg_shadow_tut2", {base("base2"), base("base6")}, {}}},
         {{"arr1", base("base2")}, {"arr2", base("base6")}}},
        {"Tutorial3",
         0,
         "Strength in numbers",
         "Gather your warriors before a big attack. Send them from both outer anthills into the "
         "middle one, then on to the air nest. Follow the arrows.",
         {{"bg1", "bg1_shadow_tut3", {base("base1"), base("base2")}, {}},
          {"bg2", "bg2_shadow_tut3", {base("base6"), base("base2")}, {}},
          {"bg", "bg_shadow_tut3", {base("base2"), base("base4")}, {}}},
         {{"arr1_1", base("base1")},
          {"arr1_2", base("base2")},
          {"arr2_1", base("base6")},
          {"arr1", base("base2")},
          {"arr2", base("base4")}}},
        {"Tutorial8",
         0,
         "Wings",
         "The air nest is yours. Its warriors fly straight to any anthill, no trail needed. Take "
         "the enemy's nest, fill your air nest up again, then strike the enemy anthill that no "
         "trail reaches.",
         {{"bg", "bg_shadow_tut8", {base("base4"), base("base5")}, {}},
          {"bg1", "bg1_shadow_tut8", {base("base2"), base("base4")}, {}},
          {"bg2", "bg2_shadow_tut8", {base("base4"), base("base3")}, {}}},
         {{"arr1", base("base4")},
          {"arr2", base("base5")},
          {"arr1_1", base("base2")},
          {"arr1_2", base("base4")},
          {"arr2_2", base("base3")}}},
        {"Tutorial2",
         1,
         "Mines",
         "An anthill that never grows is a mine: while you hold it, it earns you money. Send your "
         "warriors to take the mine.",
         {{"bg", "bg_shadow_tut4", {base("base1"), base("base5")}, base("base5")}},
         {}},
        {"Tutorial5",
         1,
         "The catapult",
         "Money buys abilities. Press the catapult button, then drag from your anthill to the "
         "lonely anthill that no trail reaches: half your warriors fly over.",
         {{"bg1", "bg1_shadow_tut5", {button("useCatapultBtn")}, button("useCatapultBtn")},
          {"bg2", "bg2_shadow_tut5", {base("base1"), base("base6")}, base("base6")}},
         {}},
        {"Tutorial7",
         2,
         "Under attack",
         "The enemy attacks your anthill from two sides! Press the population boom button, then "
         "press the anthill under attack: new warriors hatch there at once.",
         {{"bg1", "bg1_shadow_tut7", {button("useDemoBangBtn")}, button("useDemoBangBtn")},
          {"bg2", "bg2_shadow_tut7", {base("base2")}, base("base2")}},
         {}},
        {"Tutorial9",
         3,
         "Bird bomber",
         "The middle anthill is well defended. Press the bird bomber button, then press that "
         "anthill: the bomb kills some of its defenders but does not take it.",
         {{"bg1", "bg1_shadow_tut9", {button("useBirdBtn")}, button("useBirdBtn")},
          {"bg2", "bg2_shadow_tut9", {base("base3")}, base("base3")}},
         {}},
        {"Tutorial6",
         4,
         "Reinforcements",
         "An enemy army is on its way. Press the reinforcements button, then press the enemy "
         "anthill that sent it: helpers fly in from beyond the map and strike it.",
         {{"bg1", "bg1_shadow_tut6", {button("moreTroops")}, button("moreTroops")},
          {"bg2", "bg2_shadow_tut6", {base("base7")}, base("base7")}},
         {}},
    };
    return all;
}

TextStyle style(double size, bool bold, TextStyle::Align align, std::uint32_t color) {
    return textStyle(size, bold, align, color);
}

Point hudLayoutPoint(std::string_view control) {
    // The HUD as the battle builds it, centred on the stage.
    static const ClipPtr layout = create("MainInterface");
    if (const Clip* c = layout->getChildByName(control)) return {c->x + HalfW, c->y + HalfH};
    return {HalfW, HalfH};
}

Point pointOf(const Target& t, int level) {
    if (t.hud) return hudControlPoint(t.name);
    const auto& levels = levelCatalogue();
    if (level < 0 || level >= static_cast<int>(levels.size())) return {HalfW, HalfH};
    return positionOf(levels[static_cast<std::size_t>(level)], t.name);
}

// An arrow pointing down at the target from above it, or up from below when the target lies
// near the top of the level.
ClipPtr makeArrow(std::string name, Point at, bool hud) {
    auto arrow = Clip::make(std::move(name), "tutorial_arrow", ArrowFrames);
    arrow->mouseEnabled = false;
    arrow->mouseChildren = false;
    arrow->boundsX = -22;
    arrow->boundsY = -92;
    arrow->boundsW = 44;
    arrow->boundsH = 94;
    const double gap = hud ? ArrowGap - 2 : ArrowGap;
    const bool fromBelow = at.y < 120;
    arrow->x = at.x;
    arrow->y = fromBelow ? at.y + gap : at.y - gap;
    if (fromBelow) arrow->rotation = 180;
    return arrow;
}

// A layer: the overlay with its holes, and the layer's arrow if it has one.
void fillLayer(Clip& layer, const LayerLayout& layout, int level) {
    layer.art.clear();
    layer.name = std::string(layout.name);
    std::vector<ShadeHole> holes;
    for (const Target& t : layout.holes) {
        const Point p = pointOf(t, level);
        holes.push_back({p.x, p.y, t.hud ? ButtonHole : BaseHole});
    }
    auto shade = Clip::make("shade", "tutorial_shade");
    shade->boundsW = ShadeWidth;
    shade->boundsH = ShadeHeight;
    shade->text = encodeShadeHoles(holes);
    shade->mouseEnabled = false;
    layer.addChild(shade);
    if (layout.arrow) {
        layer.addChild(makeArrow("arrow", pointOf(*layout.arrow, level), layout.arrow->hud));
    }
}

// How much a window of size `size` centred at `c` would hide: of each base or button the step
// points at and of each arrow (the shaft above or below its target), the area the panel
// overlaps; of the level's other bases and the HUD, a part of it.
double coverage(const WindowSize& size, Point c, const TutorialLayout& layout) {
    const double left = c.x - size.w / 2, right = c.x + size.w / 2;
    const double top = c.y - size.h / 2, bottom = c.y + size.h / 2;
    const auto overlap = [&](double x0, double y0, double x1, double y1) {
        const double w = std::min(right, x1) - std::max(left, x0);
        const double h = std::min(bottom, y1) - std::max(top, y0);
        return w > 0 && h > 0 ? w * h : 0.0;
    };
    const auto disc = [&](Point p, double r) {
        return overlap(p.x - r, p.y - r, p.x + r, p.y + r);
    };
    double hidden = 0;
    std::vector<std::string_view> named;
    const auto target = [&](const Target& t) {
        const Point p = pointOf(t, layout.level);
        hidden += disc(p, t.hud ? ButtonHole : TargetRoom);
        // The arrow at it: drawn above the target, or below it near the top of the stage.
        const bool fromBelow = p.y < 120;
        const double y0 = fromBelow ? p.y + ArrowGap : p.y - ArrowGap - 92;
        hidden += overlap(p.x - 22, y0, p.x + 22, y0 + 92);
        if (!t.hud) named.push_back(t.name);
    };
    for (const LayerLayout& layer : layout.layers) {
        for (const Target& t : layer.holes) target(t);
    }
    for (const ArrowSpec& a : layout.arrows) target(a.at);
    const auto& levels = levelCatalogue();
    if (layout.level >= 0 && layout.level < static_cast<int>(levels.size())) {
        const LevelDef& level = levels[static_cast<std::size_t>(layout.level)];
        for (const BaseDef& b : level.bases) {
            if (std::find(named.begin(), named.end(), b.name) != named.end()) continue;
            hidden += OtherBaseWeight * disc(positionOf(level, b.name), TargetRoom);
        }
    }
    for (const Box& b : HudBoxes) hidden += HudWeight * overlap(b.x0, b.y0, b.x1, b.y1);
    return hidden;
}

struct WindowPlace {
    WindowSize size;
    Point centre;
};

// The wide window at the centre of the stage when it hides nothing there; else, size by size,
// the place that hides least (the nearest to the centre among equals), the first size that hides
// nothing, or the place that hides least of all.
WindowPlace windowPlace(const TutorialLayout& layout) {
    const Point centre{WindowX, WindowY};
    WindowPlace best{WindowSizes.front(), centre};
    double least = coverage(best.size, centre, layout);
    if (least <= 0) return best;
    for (const WindowSize& size : WindowSizes) {
        const double x0 = size.w / 2 + StageMargin, x1 = Stage::Width - size.w / 2 - StageMargin;
        const double y0 = size.h / 2 + StageMargin, y1 = Stage::Height - size.h / 2 - StageMargin;
        double nearest = std::numeric_limits<double>::infinity();
        for (int i = 0; i <= WindowSteps; ++i) {
            for (int j = 0; j <= WindowSteps; ++j) {
                const Point p{x0 + (x1 - x0) * i / WindowSteps, y0 + (y1 - y0) * j / WindowSteps};
                const double c = coverage(size, p, layout);
                const double d = std::hypot(p.x - centre.x, p.y - centre.y);
                if (c < least - 1e-9 || (std::abs(c - least) <= 1e-9 && d < nearest)) {
                    least = c;
                    nearest = d;
                    best = {size, p};
                }
            }
        }
        if (least <= 0) break;
    }
    return best;
}

ClipPtr makeWindow(const TutorialLayout& layout) {
    const WindowPlace place = windowPlace(layout);
    const double WindowW = place.size.w, WindowH = place.size.h, MessageH = place.size.messageH;
    auto wind = Clip::make("wind", "tutorial_window");
    wind->boundsX = -WindowW / 2;
    wind->boundsY = -WindowH / 2;
    wind->boundsW = WindowW;
    wind->boundsH = WindowH;
    // The panel takes the pointer, so a click on it reaches nothing beneath.
    wind->hitArea = HitShape::rect(-WindowW / 2, -WindowH / 2, WindowW, WindowH);
    wind->x = place.centre.x;
    wind->y = place.centre.y;
    wind->addChild(displayField("title", std::string(layout.title), -WindowW / 2 + 20,
                                -WindowH / 2 + 14, WindowW - 40, 30,
                                style(22, true, TextStyle::Align::Center, 0xFFE9A8)));
    // The message ends well above the OK button, so the button's hover bounce never reaches
    // the last line.
    auto message =
        textField("message", std::string(layout.message), -WindowW / 2 + 28, -WindowH / 2 + 48,
                  WindowW - 56, MessageH, style(16, false, TextStyle::Align::Center, 0x3A2412));
    message->art = "tutorial_message";
    wind->addChild(message);

    auto ok = Clip::make("okBtn", "tutorial_ok_button");
    ok->buttonMode = true;
    ok->mouseChildren = false;
    ok->hitArea = HitShape::rect(-60, -20, 120, 40);
    ok->boundsX = -60;
    ok->boundsY = -20;
    ok->boundsW = 120;
    ok->boundsH = 40;
    ok->addChild(textField("label", "OK", -60, -13, 120, 24,
                           style(18, true, TextStyle::Align::Center, 0xFFFFFF)));
    placed(*wind, ok, 0, WindowH / 2 - 36);
    return wind;
}

void buildTutorial(Clip& clip, const TutorialLayout& layout) {
    clip.art.clear();  // the clip itself draws nothing; its parts do
    clip.name = std::string(layout.clip);
    // Layers first (lowest), then the arrows, then the window on top.
    for (const LayerLayout& layer : layout.layers)
        clip.addChild(create<TutorialShade>(layer.library));
    for (const ArrowSpec& a : layout.arrows) {
        clip.addChild(makeArrow(std::string(a.name), pointOf(a.at, layout.level), a.at.hud));
    }
    clip.addChild(makeWindow(layout));
}

}  // namespace

std::string encodeShadeHoles(const std::vector<ShadeHole>& holes) {
    std::string out;
    for (const ShadeHole& h : holes) {
        if (!out.empty()) out += ';';
        out += std::to_string(static_cast<long long>(std::lround(h.x))) + ' ' +
               std::to_string(static_cast<long long>(std::lround(h.y))) + ' ' +
               std::to_string(static_cast<long long>(std::lround(h.r)));
    }
    return out;
}

std::vector<ShadeHole> decodeShadeHoles(std::string_view text) {
    std::vector<ShadeHole> out;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        double v[3] = {0, 0, 0};
        int read = 0;
        while (read < 3) {
            while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
            if (entry.empty()) break;
            const auto [ptr, ec] =
                std::from_chars(entry.data(), entry.data() + entry.size(), v[read]);
            if (ec != std::errc{}) break;
            entry.remove_prefix(static_cast<std::size_t>(ptr - entry.data()));
            ++read;
        }
        if (read == 3 && v[2] > 0) out.push_back({v[0], v[1], v[2]});
    }
    return out;
}

Point hudControlPoint(std::string_view control) {
    return hudLayoutPoint(control);
}

void registerTutorialClips() {
    for (const TutorialLayout& layout : tutorials()) {
        registerClip(std::string(layout.clip), [&layout](Clip& c) { buildTutorial(c, layout); });
        for (const LayerLayout& layer : layout.layers) {
            registerClip(std::string(layer.library),
                         [&layer, level = layout.level](Clip& c) { fillLayer(c, layer, level); });
        }
    }
}

}  // namespace art

}  // namespace kelvorn
