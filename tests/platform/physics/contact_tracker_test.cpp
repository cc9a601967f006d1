// Contact de-duplication: a pair seen in several manifolds enters once, stays entered while it
// is seen at all, enters again only after a step without it, and is forgotten with a collider.
#include "platform/physics/bullet/contact_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ContactTracker;

// One sighting of a pair within a step. The ids may come in either order, and distinct payloads
// show which sighting was reported as the entry.
struct Sighting {
    ContactTracker::Id a, b;
    bool touching;
    int payload;
};

// Feeds every sighting before closing the step. An empty list still closes a step, which is how a
// case lets a pair separate.
std::vector<int> step(ContactTracker& t, const std::vector<Sighting>& seen) {
    for (const Sighting& s : seen) t.observe(s.a, s.b, s.touching, s.payload);
    std::vector<int> entered;
    t.endStep(entered);
    return entered;
}

TEST(ContactTracker, APairEntersOnceUntilItSeparates) {
    struct Case {
        const char* what;
        std::vector<std::vector<Sighting>> steps;
        // Needs one list for each step, empty where nothing enters, because the loop below indexes
        // it by step.
        std::vector<std::vector<int>> entered;  // per step
    };
    const Case cases[] = {
        {"several manifolds of one pair, either order of ids, report the first touching one",
         {{{1, 2, false, 10}, {2, 1, true, 11}, {1, 2, true, 12}}},
         {{11}}},
        {"resting: seen touching every step",
         {{{1, 2, true, 0}}, {{1, 2, true, 1}}, {{2, 1, true, 2}}},
         {{0}, {}, {}}},
        {"hovering a hair above after touching does not separate",
         {{{1, 2, true, 0}}, {{1, 2, false, 1}}, {{1, 2, true, 2}}},
         {{0}, {}, {}}},
        {"near but never touching never enters", {{{1, 2, false, 0}}, {{1, 2, false, 1}}}, {{}, {}}},
        {"a step without the pair separates it; touching again enters again",
         {{{1, 2, true, 0}}, {}, {{1, 2, true, 2}}},
         {{0}, {}, {2}}},
        {"pairs are independent",
         {{{1, 2, true, 0}, {1, 3, true, 1}}, {{1, 3, true, 2}}, {{1, 2, true, 3}, {1, 3, true, 4}}},
         {{0, 1}, {}, {3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Touching pairs carry over between steps, so each case gets its own tracker and keeps it
        // throughout.
        ContactTracker t;
        for (std::size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(step(t, c.steps[i]), c.entered[i]) << "step " << i;
    }
}

TEST(ContactTracker, AForgottenColliderEntersAgain) {
    ContactTracker t;
    EXPECT_EQ(step(t, {{4, 7, true, 0}, {4, 9, true, 1}}), (std::vector<int>{0, 1}));
    // Drops pair 4-7 but leaves 4-9 touching, hence the count of 1. In the next step payload 2
    // enters again without a step apart, while 3 stays unreported.
    t.forget(7);
    EXPECT_EQ(t.touchingPairCount(), 1u);
    EXPECT_EQ(step(t, {{4, 7, true, 2}, {4, 9, true, 3}}), std::vector<int>{2});
}

}  // namespace
