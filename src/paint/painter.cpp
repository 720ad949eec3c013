/*
 * Keeps painters in a map by art name, built on first use; registering a name again replaces its
 * painter.
 */
#include "paint/painter.h"

#include <map>

namespace kelvorn::paint {

namespace {

std::map<std::string, Painter, std::less<>>& registry() {
    static std::map<std::string, Painter, std::less<>> painters;
    return painters;
}

}  // namespace

void registerPainter(std::string art, Painter painter) {
    registry()[std::move(art)] = std::move(painter);
}

const Painter* findPainter(std::string_view art) {
    const auto& all = registry();
    const auto it = all.find(art);
    // Map entries don't move, so this pointer survives later registrations.
    return it == all.end() ? nullptr : &it->second;
}

bool hasPainter(std::string_view art) {
    return findPainter(art) != nullptr;
}

}  // namespace kelvorn::paint
