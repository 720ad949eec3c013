// Events: listeners put on and taken off a clip, and dispatching an event to the target and, when
// it bubbles, up through its parents.
#include "platform/display.h"

#include <algorithm>
#include <memory>

namespace kelvorn {

namespace {

// Listener ids are unique over all clips, so an id handed to the wrong clip removes nothing.
ListenerId nextListenerId = 0;

}  // namespace

ListenerId Clip::on(std::string_view type, Listener listener) {
    if (!listener) return 0;
    const ListenerId id = ++nextListenerId;
    listeners_.push_back({id, std::string(type), std::make_shared<Listener>(std::move(listener))});
    return id;
}

void Clip::off(ListenerId id) {
    std::erase_if(listeners_, [id](const ListenerEntry& e) { return e.id == id; });
}

void Clip::offAll(std::string_view type) {
    std::erase_if(listeners_, [type](const ListenerEntry& e) { return e.type == type; });
}

bool Clip::hasListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [type](const ListenerEntry& e) { return e.type == type; });
}

void Clip::dispatch(Event& event) {
    if (!event.target) event.target = weak_from_this().lock();

    // Runs one clip's listeners of the type over a snapshot; a listener taken off meanwhile is
    // skipped, one put on meanwhile waits for the next event.
    auto deliver = [&event](Clip& c) {
        if (!c.hasListener(event.type)) return;
        std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> due;
        for (const auto& e : c.listeners_) {
            if (e.type == event.type) due.emplace_back(e.id, e.fn);
        }
        event.currentTarget = &c;
        for (const auto& [id, fn] : due) {
            const bool stillOn =
                std::any_of(c.listeners_.begin(), c.listeners_.end(),
                            [id = id](const ListenerEntry& e) { return e.id == id; });
            if (stillOn) (*fn)(event);
        }
    };

    if (!event.bubbles || !parent_) {
        ClipPtr keep = weak_from_this().lock();
        deliver(*this);
        event.currentTarget = nullptr;
        return;
    }

    // The way up is fixed before any listener runs, and every clip on it is kept alive, so a
    // listener that removes clips does not cut the event off from the clips it started under.
    std::vector<std::pair<Clip*, ClipPtr>> way;
    for (Clip* c = this; c; c = c->parent_) way.emplace_back(c, c->weak_from_this().lock());
    for (const auto& [c, keep] : way) {
        deliver(*c);
        if (event.propagationStopped) break;
    }
    event.currentTarget = nullptr;
}

void Clip::emit(std::string_view type) {
    if (!hasListener(type)) return;
    Event e;
    e.type = std::string(type);
    dispatch(e);
}

}  // namespace kelvorn
