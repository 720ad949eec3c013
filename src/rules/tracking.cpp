/*
 * Finds the vocabulary row that allows a page path, by matching the row's value as a prefix and
 * then judging what is left of the path.
 */
#include "rules/tracking.h"

#include <algorithm>

namespace kelvorn {

const TrackingText* Tracking::sentPage(std::string_view path) {
    for (const TrackingText& text : TrackingVocabulary) {
        if (text.group != TrackingGroup::Page || text.use == TrackingUse::Unsent) continue;
        if (!path.starts_with(text.value)) continue;
        const std::string_view rest = path.substr(text.value.size());
        if (text.use == TrackingUse::Sent) {
            if (rest.empty()) return &text;
            continue;
        }
        // "/level_completed№3" also begins with "/level", but its rest is "_completed№3", so the
        // search goes on to the longer page's row.
        if (!rest.starts_with(LevelMark)) continue;
        const std::string_view index = rest.substr(LevelMark.size());
        const bool decimal = !index.empty() && std::all_of(index.begin(), index.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (decimal && (index == "0" || index.front() != '0')) return &text;
    }
    return nullptr;
}

}  // namespace kelvorn
