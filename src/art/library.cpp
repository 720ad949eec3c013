/*
 * Maps art names to builder functions and offers the helpers builders use to add, place and size
 * parts. Lookups go through builders(), which fills the map on its first call, while registerClip
 * writes straight to registry(). buildInto runs the builder on a clip its caller made, and that
 * builder may call buildInto again for nested art.
 */
#include "art/library.h"

#include <map>

#include "art/builtins.h"

namespace kelvorn::art {

namespace {

std::map<std::string, Builder, std::less<>>& registry() {
    static std::map<std::string, Builder, std::less<>> builders;
    return builders;
}

// The built-in clips register on first use, so no static initialiser order matters.
std::map<std::string, Builder, std::less<>>& builders() {
    static const bool registered = [] {
        registerBuiltinClips();
        return true;
    }();
    (void)registered;
    return registry();
}

}  // namespace

// Goes through registry() because builders() would re-enter its own static initialiser while the
// built-ins register. A repeated name replaces the earlier builder.
void registerClip(std::string name, Builder builder) {
    registry()[std::move(name)] = std::move(builder);
}

bool known(std::string_view name) {
    return builders().count(name) != 0;
}

// Sorted by name, as the map keeps its keys in order.
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders()) out.push_back(name);
    return out;
}

// An unknown name is no error: the clip only gets its art name. That is set first, so a builder
// can read or replace it.
void buildInto(std::string_view name, Clip& clip) {
    clip.art = std::string(name);
    const auto& all = builders();
    if (auto it = all.find(name); it != all.end()) it->second(clip);
}

ClipPtr textField(std::string name, std::string text, double x, double y, double w, double h,
                  TextStyle style) {
    auto field = Clip::make(std::move(name), "text");
    field->text = std::move(text);
    field->textStyle = style;
    field->x = x;
    field->y = y;
    field->boundsW = w;
    field->boundsH = h;
    field->mouseEnabled = false;
    return field;
}

ClipPtr displayField(std::string name, std::string text, double x, double y, double w, double h,
                     TextStyle style) {
    ClipPtr field = textField(std::move(name), std::move(text), x, y, w, h, style);
    field->art = "displayText";
    return field;
}

ClipPtr part(Clip& parent, std::string name, std::string artName, double x, double y,
             int totalFrames) {
    return placed(parent, Clip::make(std::move(name), std::move(artName), totalFrames), x, y);
}

ClipPtr placed(Clip& parent, ClipPtr child, double x, double y) {
    child->x = x;
    child->y = y;
    parent.addChild(child);
    return child;
}

void setBounds(Clip& c, double x, double y, double w, double h) {
    c.boundsX = x;
    c.boundsY = y;
    c.boundsW = w;
    c.boundsH = h;
}

TextStyle textStyle(double size, bool bold, TextStyle::Align align, std::uint32_t color) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.align = align;
    s.color = color;
    return s;
}

// Needs the frame count set beforehand: a clip with 3 frames at this call gets scripts on frames 1
// to 3 only.
void stopOnEveryFrame(Clip& clip) {
    for (int f = 1; f <= clip.totalFrames(); ++f) {
        clip.setFrameScript(f, [](Clip& c) { c.stop(); });
    }
}

}  // namespace kelvorn::art
