#include "platform/physics/bullet/contact_tracker.h"

#include <algorithm>

namespace engine {

std::uint64_t ContactTracker::key(Id a, Id b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

void ContactTracker::observe(Id a, Id b, bool touching, int payload) {
    sightings_.push_back({key(a, b), static_cast<std::uint32_t>(sightings_.size()), touching, payload});
}

ContactTracker::ContactTracker() {
    sightings_.reserve(kReservedPairs);
    touching_.reserve(kReservedPairs);
    next_.reserve(kReservedPairs);
}

void ContactTracker::endStep(std::vector<int>& entered) {
    // Sightings of one pair become neighbours in the order reported, so the first touching one
    // is reported. The report order breaks ties, so a plain sort (no scratch buffer) does it.
    std::sort(sightings_.begin(), sightings_.end(), [](const Sighting& x, const Sighting& y) {
        return x.key != y.key ? x.key < y.key : x.seq < y.seq;
    });
    next_.clear();
    for (std::size_t i = 0; i < sightings_.size();) {
        const std::uint64_t k = sightings_[i].key;
        int firstTouching = -1;
        bool anyTouching = false;
        for (; i < sightings_.size() && sightings_[i].key == k; ++i)
            if (sightings_[i].touching && !anyTouching) {
                anyTouching = true;
                firstTouching = sightings_[i].payload;
            }
        const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), k);
        if (wasTouching || anyTouching) next_.push_back(k);
        if (!wasTouching && anyTouching) entered.push_back(firstTouching);
    }
    touching_.swap(next_);  // built in key order, so already sorted
    sightings_.clear();
}

void ContactTracker::forget(Id id) {
    std::erase_if(touching_, [id](std::uint64_t k) {
        return static_cast<Id>(k >> 32) == id || static_cast<Id>(k & 0xffffffffu) == id;
    });
}

}  // namespace engine
