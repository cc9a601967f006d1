// What tree_changes tells a system that keeps state derived from the tree: the revision moves
// with every change of the tree's shape and only then, and a watched object placed anew is
// handed over once, never after it is gone.
#include "platform/core/tree_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "support/test_world.h"

namespace {

using engine::SceneObject;

// Adds nothing to Behaviour, so the cases that add or disable one measure the bare presence and
// enabled state of a component.
class Plain : public engine::Behaviour {};

// Calling this takes the queue, so whatever else was waiting in it is gone for the next reader.
// The search is done before any further take, while the returned list still holds this batch.
bool moved(const SceneObject* o) {
    const auto& list = engine::tree_changes::takeMoved();
    return std::find(list.begin(), list.end(), o) != list.end();
}

TEST(TreeChangesTest, TheRevisionMovesWithTheTreesShapeOnly) {
    // The change gets the engine and two root objects, a and b. The flag says whether the revision
    // must differ afterwards.
    struct Case {
        const char* what;
        std::function<void(engine::Engine&, SceneObject&, SceneObject&)> change;
        bool shape;
    };
    // Two rows guard the other side: setting active to the value it already has is no change, and
    // placing or renaming touches the object but not the tree's shape.
    const std::vector<Case> cases = {
        {"an object made", [](engine::Engine& e, SceneObject&, SceneObject&) { e.createObject("New"); }, true},
        {"deactivated", [](engine::Engine&, SceneObject& a, SceneObject&) { a.setActive(false); }, true},
        {"set active as it was", [](engine::Engine&, SceneObject& a, SceneObject&) { a.setActive(true); }, false},
        {"re-parented", [](engine::Engine&, SceneObject& a, SceneObject& b) { a.setParent(&b); }, true},
        {"a component added", [](engine::Engine&, SceneObject& a, SceneObject&) { a.addComponent<Plain>(); }, true},
        {"a component disabled",
         [](engine::Engine&, SceneObject&, SceneObject& b) { b.getComponent<Plain>()->setEnabled(false); }, true},
        {"marked for destruction", [](engine::Engine& e, SceneObject& a, SceneObject&) { e.destroy(a); }, true},
        {"placed", [](engine::Engine&, SceneObject& a, SceneObject&) { a.setLocalPosition({1, 2, 3}); }, false},
        {"renamed", [](engine::Engine&, SceneObject& a, SceneObject&) { a.setName("Other"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world, so one case's destroyed or re-parented objects can't
        // affect the next.
        testing_support::TestWorld world;
        SceneObject& a = world.engine().createObject("A");
        SceneObject& b = world.engine().createObject("B");
        // Added before the revision is read, so this setup isn't mistaken for the change under
        // test; the disabling case needs it on b.
        b.addComponent<Plain>();
        const std::uint64_t before = engine::tree_changes::revision();
        c.change(world.engine(), a, b);
        // Only a difference is asked for, not a step of one: a single change may move the revision
        // more than once.
        EXPECT_EQ(engine::tree_changes::revision() != before, c.shape);
    }
}

TEST(TreeChangesTest, AWatchedObjectPlacedAnewIsHandedOverOnceAndNeverOnceGone) {
    testing_support::TestWorld world;
    SceneObject& parent = world.engine().createObject("Parent");
    SceneObject& watched = world.engine().createObject("Watched", &parent);
    SceneObject& other = world.engine().createObject("Other");
    watched.watchPlacement();
    // Empties the queue of anything the setup put there, so the next take holds only the moves
    // below.
    engine::tree_changes::takeMoved();

    // Position and scale are both set before the take, yet they must give one entry, not two.
    watched.setLocalPosition({1, 0, 0});
    watched.setLocalScale({2, 2, 2});
    other.setLocalPosition({1, 0, 0});
    parent.setLocalPosition({5, 0, 0});  // its world place changes, not its own placement
    const auto& first = engine::tree_changes::takeMoved();
    EXPECT_EQ(first, std::vector<SceneObject*>{&watched}) << "once, and only the watched object";
    EXPECT_FALSE(moved(&watched)) << "handed over already";

    // Queues the object again, then destroys it before anyone takes the queue. The queue holds
    // plain pointers, so an entry left behind would dangle.
    watched.setPosition({3, 0, 0});
    world.engine().destroyImmediate(watched);
    EXPECT_TRUE(engine::tree_changes::takeMoved().empty()) << "a destroyed object leaves the queue";
}

TEST(TreeChangesTest, TheQueueHasRoomForEveryObjectMadeSoAFrameOfMovesNeverGrowsIt) {
    testing_support::TestWorld world;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(&world.engine().createObject("Watched"));
        objects.back()->watchPlacement();
    }
    // The queue is two lists taken in turn; each must hold every object without moving.
    for (int take = 0; take < 2; ++take) {
        SCOPED_TRACE(take);
        // Taking twice brings the turn back to the list whose address is noted here: the first
        // take hands over this list, the second hands over the other and leaves this one to be
        // filled. The second round then checks the other list.
        const SceneObject* const* storage = engine::tree_changes::takeMoved().data();
        (void)engine::tree_changes::takeMoved();
        // The x value is 1 in the first round and 2 in the second, so each round is a real change
        // of place.
        for (SceneObject* o : objects) o->setLocalPosition({1.f + static_cast<float>(take), 0, 0});
        const auto& all = engine::tree_changes::takeMoved();
        EXPECT_EQ(all.size(), objects.size());
        EXPECT_EQ(all.data(), storage) << "the list grew while objects moved";
    }
}

}  // namespace
