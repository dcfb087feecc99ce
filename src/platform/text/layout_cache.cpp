/*
 * Keeps layouts in a list ordered by last use and searched linearly, moving a hit to the front and
 * dropping the back entry when over capacity.
 */
#include "platform/text/layout_cache.h"

namespace Platform::TextInternal {

const TextLayout* LayoutCache::find(std::string_view text, const TextSettings& settings) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->text == text && entry->settings == settings) {
            entries_.splice(entries_.begin(), entries_, entry);
            return &entries_.front().layout;
        }
    }
    return nullptr;
}

void LayoutCache::store(std::string_view text, const TextSettings& settings, TextLayout layout) {
    entries_.push_front(Entry{std::string(text), settings, std::move(layout)});
    if (entries_.size() > capacity_) {
        // Pointers that an earlier find returned for this entry dangle from here on.
        entries_.pop_back();
    }
}

} // namespace Platform::TextInternal
