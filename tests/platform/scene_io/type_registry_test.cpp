// The type registry's prototypes: made when a type is registered, never on first use, so a
// scene checked on a loading thread and one checked on the frame loop only ever read them;
// declaring a type again keeps its prototype, declaring the name for another type replaces it.
#include "platform/scene_io/type_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Counted : engine::Component {
    static inline std::atomic<int> made{0};
    Counted() { ++made; }
    int value = 7;
};

struct Other : engine::Component {};

TEST(TypeRegistry, APrototypeIsMadeWhenItsTypeIsRegistered) {
    engine::TypeRegistry registry;
    Counted::made = 0;
    registry.type<Counted>("Counted");
    EXPECT_EQ(Counted::made, 1) << "registering makes the prototype";

    const engine::TypeInfo* info = registry.find("Counted");
    ASSERT_TRUE(info);
    const engine::Component* prototype = &info->prototype();
    EXPECT_TRUE(info->isInstance(*prototype));
    EXPECT_EQ(Counted::made, 1) << "reading it makes nothing";

    // A background scene load and the frame loop check files at once: both read the one
    // prototype and make none of their own.
    std::vector<const engine::Component*> seen(4, nullptr);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < seen.size(); ++i)
        readers.emplace_back([&, i] { seen[i] = &registry.find("Counted")->prototype(); });
    for (auto& t : readers) t.join();
    for (const engine::Component* p : seen) EXPECT_EQ(p, prototype);
    EXPECT_EQ(Counted::made, 1);
}

TEST(TypeRegistry, DeclaringATypeAgainKeepsItsPrototypeAndAnotherTypeReplacesIt) {
    engine::TypeRegistry registry;
    registry.type<Counted>("Counted");
    const engine::TypeInfo* info = registry.find("Counted");
    ASSERT_TRUE(info);
    const engine::Component* first = &info->prototype();

    // The application declares every type again at each start: a load may be reading it.
    registry.type<Counted>("Counted").field("value", &Counted::value);
    EXPECT_EQ(&info->prototype(), first);

    registry.type<Other>("Counted");
    EXPECT_NE(dynamic_cast<const Other*>(&info->prototype()), nullptr);
    EXPECT_TRUE(info->isInstance(info->prototype()));
}

}  // namespace
