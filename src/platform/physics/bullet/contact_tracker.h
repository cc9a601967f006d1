#pragma once
// Turns the contacts of each step into "started touching" events, one per pair of colliders.
// Bullet reports a pair in as many manifolds as it likes (one per child shape of a compound,
// for instance) and keeps a manifold alive while the shapes are near, so a step's sightings
// are merged per pair and compared with the pairs touching after the step before.
//
// A pair starts touching when one of its sightings is at contact distance; it then stays
// touching for as long as it is sighted at all, so a resting body that hovers a hair above the
// ground does not enter again. A pair not sighted in a step has separated.
#include <cstdint>
#include <vector>

namespace engine {

class ContactTracker {
public:
    // Colliders are named by ids that are not reused while the tracker knows them.
    using Id = std::uint32_t;

    // Room for a busy step's pairs from the start, so the first contacts of a game allocate
    // nothing; a step with more grows the lists once.
    static constexpr std::size_t kReservedPairs = 64;
    ContactTracker();

    // One sighting of the pair (a, b) in this step. `payload` comes back for a pair that
    // starts touching (the first touching sighting's).
    void observe(Id a, Id b, bool touching, int payload);
    // Ends the step: appends to `entered` the payloads of pairs that started touching.
    void endStep(std::vector<int>& entered);
    // A collider left the world: its pairs are forgotten, so coming back enters again.
    void forget(Id id);

    std::size_t touchingPairCount() const { return touching_.size(); }

private:
    static std::uint64_t key(Id a, Id b);

    struct Sighting {
        std::uint64_t key;
        std::uint32_t seq;  // report order within the step
        bool touching;
        int payload;
    };
    std::vector<Sighting> sightings_;      // this step's, in the order reported
    std::vector<std::uint64_t> touching_;  // after the last step, sorted
    std::vector<std::uint64_t> next_;      // scratch for endStep
};

}  // namespace engine
