// The process-wide service slots: a scope puts back what came before it, scopes that end out
// of order take only themselves out, and a plain install lasts as long as the scope it is in.
#include "platform/core/locator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace {

using engine::Installed;

// A kind of service of this test's own, so no other test's slot is touched.
struct Service {
    int id = 0;
};
using Slot = engine::Locator<Service>;

int currentId() { return Slot::current() ? Slot::current()->id : 0; }

TEST(LocatorTest, NestedScopesPutBackWhatCameBefore) {
    Service a{1}, b{2};
    EXPECT_EQ(currentId(), 0);
    {
        const Installed<Service> outer(&a);
        EXPECT_EQ(currentId(), 1);
        {
            const Installed<Service> inner(&b);
            EXPECT_EQ(currentId(), 2);
            {
                const Installed<Service> none(nullptr);  // hides the others for its length
                EXPECT_EQ(currentId(), 0);
            }
            EXPECT_EQ(currentId(), 2);
        }
        EXPECT_EQ(currentId(), 1);
    }
    EXPECT_EQ(currentId(), 0);
}

TEST(LocatorTest, ScopesEndingOutOfOrderNeverLeaveAGoneOneCurrent) {
    // Three scopes made in the order 1, 2, 3, then ended in `order`; after each end, what is
    // current: the newest scope still there.
    struct Case {
        std::vector<int> order;
        std::vector<int> currentAfter;
    } cases[] = {
        {{3, 2, 1}, {2, 1, 0}},  // the usual order
        {{2, 3, 1}, {3, 1, 0}},  // the middle one first
        {{1, 3, 2}, {3, 2, 0}},  // the oldest first
        {{1, 2, 3}, {3, 3, 0}},  // oldest to newest
        {{2, 1, 3}, {3, 3, 0}},
        {{3, 1, 2}, {2, 2, 0}},
    };
    Service services[] = {{1}, {2}, {3}};
    for (const auto& c : cases) {
        std::unique_ptr<Installed<Service>> scopes[3];
        for (int i = 0; i < 3; ++i) scopes[i] = std::make_unique<Installed<Service>>(&services[i]);
        ASSERT_EQ(currentId(), 3);
        for (std::size_t step = 0; step < c.order.size(); ++step) {
            scopes[c.order[step] - 1].reset();
            EXPECT_EQ(currentId(), c.currentAfter[step]) << "order case starting " << c.order[0] << ", step " << step;
        }
    }
}

TEST(LocatorTest, APlainInstallLastsAsLongAsTheScopeItIsIn) {
    Service a{1}, b{2}, c{3};
    EXPECT_EQ(Slot::install(&a), nullptr);  // outside every scope: for the process
    {
        const Installed<Service> scope(&b);
        EXPECT_EQ(Slot::install(&c), &b);  // replaces what the scope installed
        EXPECT_EQ(currentId(), 3);
    }
    EXPECT_EQ(currentId(), 1);
    EXPECT_EQ(Slot::install(nullptr), &a);
    EXPECT_EQ(currentId(), 0);
}

// Notes which engine is current during its frame step.
class SeesTheEngine : public engine::Behaviour {
public:
    engine::Engine* seen = nullptr;
    void onFrame() override { seen = engine::Engine::currentOrNull(); }
};

// The engine installs itself for its life and for each of its frames.
TEST(LocatorTest, TheNewestEngineStaysCurrentWhenAnOlderOneGoesFirst) {
    engine::Engine first;
    auto& probe = first.createObject("probe").addComponent<SeesTheEngine>();
    auto second = std::make_unique<engine::Engine>();
    auto third = std::make_unique<engine::Engine>();
    EXPECT_EQ(&engine::Engine::current(), third.get());
    first.runFrame(0.f);  // current while it runs, then the newest again
    EXPECT_EQ(probe.seen, &first);
    EXPECT_EQ(&engine::Engine::current(), third.get());
    second.reset();
    EXPECT_EQ(&engine::Engine::current(), third.get());
    third.reset();
    EXPECT_EQ(&engine::Engine::current(), &first);
}

}  // namespace
