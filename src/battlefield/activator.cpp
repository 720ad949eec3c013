// Activators: named clickable areas of a level, and the episode's registry of them.
#include "battlefield/activator.h"

#include "battlefield/base.h"
#include "battlefield/episode.h"

namespace kelvorn {

Activator::Activator(std::string name, ClipPtr clickArea, std::optional<ActivatorOptions> options,
                     Episode* owner) {
    if (name.empty()) throw GameError("[Activator] : <Activator> : Wrong name.");
    activatorName = std::move(name);
    if (!clickArea) throw GameError("[Activator] : <Activator> : Wrong area.");
    area = std::move(clickArea);

    // No options: "once". Given options: "once" only when they say so, "ever" otherwise.
    if (!options) {
        mode = MODE_ONCE;
    } else {
        mode = options->mode && *options->mode == MODE_ONCE ? MODE_ONCE : MODE_EVER;
    }
    if (options) {
        type = options->type;
        onClick = options->onClick;
    }

    episode = owner;

    area->buttonMode = true;
    area->tabEnabled = false;

    // The listener holds its own copy of the action and a weak link to the episode: an activator
    // replaced in the registry stays clickable after its record is gone, and a click after the
    // episode has gone does nothing.
    std::weak_ptr<Clip> weakEpisode;
    if (episode != nullptr) weakEpisode = episode->weak_from_this();
    Episode* rawEpisode = weakEpisode.expired() ? episode : nullptr;
    clickListener_ = area->on(ev::Click, [action = onClick, weakEpisode, rawEpisode](Event&) {
        if (!action) return;
        Episode* ep = rawEpisode;
        std::shared_ptr<Clip> keep;
        if (ep == nullptr) {
            keep = weakEpisode.lock();
            ep = dynamic_cast<Episode*>(keep.get());
        }
        if (ep == nullptr || !ep->levelStarted) return;
        action();
    });
}

// Deliberately leaves the click listener in place: the registry replaces an activator of the same
// name without disabling the earlier one, which keeps answering clicks; only `remove` ends it.
Activator::~Activator() = default;

void Activator::remove() {
    if (!area) return;
    area->buttonMode = false;
    if (clickListener_ != 0) area->off(clickListener_);
    clickListener_ = 0;
}

// --- the episode's registry ----------------------------------------------------------------------

void Episode::addNewActivator(std::string key, ClipPtr area,
                              std::optional<ActivatorOptions> options) {
    addActivator(
        std::make_shared<Activator>(std::move(key), std::move(area), std::move(options), this));
}

void Episode::addActivator(std::shared_ptr<Activator> activator) {
    if (!activator) return;
    auto key = activator->activatorName;
    activatorMap.insert_or_assign(std::move(key), std::move(activator));
}

void Episode::removeActivator(std::string_view key) {
    if (key.empty()) throw GameError("[Episode] : <removeActivator> : Wrong name.");
    auto it = activatorMap.find(key);
    if (it == activatorMap.end()) {
        throw GameError("[Episode] : <removeActivator> : Activator with such name not found.");
    }
    it->second->remove();
    activatorMap.erase(it);
}

}  // namespace kelvorn
