// An object keeps its world placement until it or a parent moves: every kind of change above
// or at an object is seen by its next read, as the parent chain walked from scratch gives it,
// whatever of it was read before the change.
// And a look-up by exact type finds that type among others.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"

namespace {

using engine::Mat4;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

// The world matrix worked out from the local placements alone.
Mat4 chainMatrix(const SceneObject& o) {
    const Mat4 local = engine::trs(o.localPosition(), o.localRotation(), o.localScale());
    return o.parent() ? chainMatrix(*o.parent()) * local : local;
}

Quat chainRotation(const SceneObject& o) {
    return o.parent() ? chainRotation(*o.parent()) * o.localRotation() : o.localRotation();
}

void expectNear(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "element " << c << "," << r;
}

struct Chain {
    engine::Engine engine;
    SceneObject& root = engine.createObject("root");
    SceneObject& mid = engine.createObject("mid", &root);
    SceneObject& leaf = engine.createObject("leaf", &mid);
    SceneObject& other = engine.createObject("other");
};

TEST(SceneObjectTest, AChildsWorldPlacementFollowsEveryChangeAboveIt) {
    struct Change {
        const char* what;
        std::function<void(Chain&)> make;
        bool leafStaysPut = false;  // a re-parenting that keeps the leaf's world placement
    };
    const Change changes[] = {
        {"root moved", [](Chain& c) { c.root.setLocalPosition({5, -2, 7}); }},
        {"root turned", [](Chain& c) { c.root.setLocalRotation(engine::angleAxis(30.f, {0, 1, 0})); }},
        {"root scaled", [](Chain& c) { c.root.setLocalScale({2, 1, 3}); }},
        {"mid turned by euler angles", [](Chain& c) { c.mid.setLocalEulerAngles({10, 20, 30}); }},
        {"mid rotated", [](Chain& c) { c.mid.rotate({0, 45, 0}); }},
        {"mid placed in the world", [](Chain& c) { c.mid.setPosition({1, 2, 3}); }},
        {"mid turned in the world", [](Chain& c) { c.mid.setRotation(engine::angleAxis(-60.f, {1, 0, 0})); }},
        {"root translated", [](Chain& c) { c.root.translate({0, 0, 4}); }},
        {"mid looks at a point", [](Chain& c) { c.mid.lookAt({10, 0, 10}); }},
        {"mid moved under another parent", [](Chain& c) { c.mid.setParent(&c.other, false); }},
        {"the new parent moved", [](Chain& c) { c.other.setLocalPosition({-3, 0, 0}); }},
        {"leaf moved to the root", [](Chain& c) { c.leaf.setParent(&c.root); }, true},
        {"leaf freed", [](Chain& c) { c.leaf.setParent(nullptr); }, true},
    };
    // What is read before each change, so the change has kept placements to make stale: all of
    // it, or the rotations alone (worked out without the matrices).
    struct Reading {
        const char* what;
        std::function<void(Chain&)> read;
    };
    const Reading readings[] = {
        {"matrices read", [](Chain& c) {
             for (SceneObject* o : {&c.root, &c.mid, &c.leaf}) (void)o->localToWorldMatrix(), (void)o->worldToLocalMatrix();
         }},
        {"the leaf's rotation read", [](Chain& c) { (void)c.leaf.rotation(); }},
        {"the mid's rotation and the leaf's matrix read", [](Chain& c) {
             (void)c.mid.rotation();
             (void)c.leaf.localToWorldMatrix();
         }},
    };
    for (const Reading& reading : readings) {
        SCOPED_TRACE(reading.what);
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            Chain c;
            c.mid.setLocalPosition({0, 1, 0});
            c.leaf.setLocalPosition({0, 0, 2});
            reading.read(c);
            const Vec3 worldBefore = Vec3(chainMatrix(c.leaf) * engine::Vec4(0, 0, 0, 1));
            change.make(c);
            for (SceneObject* o : {&c.root, &c.mid, &c.leaf, &c.other}) {
                SCOPED_TRACE(o->name());
                // The rotation first: a matrix read would work it out again.
                EXPECT_EQ(o->rotation(), chainRotation(*o)) << "the same product, to the bit";
                const Mat4 m = chainMatrix(*o);
                expectNear(o->localToWorldMatrix(), m);
                expectNear(o->worldToLocalMatrix(), glm::inverse(m));
                const Vec3 p = Vec3(m * engine::Vec4(0, 0, 0, 1));
                EXPECT_NEAR(glm::distance(o->position(), p), 0.f, 1e-4f);
                EXPECT_NEAR(glm::distance(o->transformPoint({1, 2, 3}), Vec3(m * engine::Vec4(1, 2, 3, 1))), 0.f, 1e-3f);
            }
            if (change.leafStaysPut) {
                EXPECT_NEAR(glm::distance(c.leaf.position(), worldBefore), 0.f, 1e-4f);
            }
        }
    }
}

struct Wheel final : engine::Component {};
struct Wing final : engine::Component {};

TEST(SceneObjectTest, ALookUpByExactTypeFindsThatTypeAmongOthers) {
    engine::Engine engine;
    SceneObject& o = engine.createObject("cart");
    Wing& wing = o.addComponent<Wing>();
    Wheel& front = o.addComponent<Wheel>();
    Wheel& back = o.addComponent<Wheel>();
    EXPECT_EQ(o.getComponent<Wheel>(), &front);
    EXPECT_EQ(o.getComponent<Wing>(), &wing);
    EXPECT_EQ(o.getComponents<Wheel>(), (std::vector<Wheel*>{&front, &back}));
    EXPECT_EQ(front.typeId(), back.typeId());
    EXPECT_NE(front.typeId(), wing.typeId());
    EXPECT_EQ(front.typeId(), engine::componentTypeId<Wheel>());
    SceneObject& bare = engine.createObject("bare");
    bare.addComponent<Wing>();
    EXPECT_EQ(bare.getComponent<Wheel>(), nullptr);
}

}  // namespace
