// A look-up by name answers from the engine's index of names, and must give what a walk of
// every object in creation order gives: the oldest findable object of that name. Each case
// puts three objects named "Panel" (and others) through a change; then every name asked is
// answered as the walk would answer it.
#include "platform/core/name_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace {

using engine::Engine;
using engine::SceneObject;

// The answer by definition: the first findable object of that name, in creation order.
SceneObject* walkFind(const Engine& eng, std::string_view name) {
    for (const auto& o : eng.allObjects())
        if (Engine::isFindable(*o) && o->name() == name) return o.get();
    return nullptr;
}

void expectFindAsAWalk(const Engine& eng, const std::vector<std::string>& names) {
    for (const std::string& n : names) EXPECT_EQ(eng.find(n), walkFind(eng, n)) << "find(\"" << n << "\")";
}

struct Panels {
    Engine eng;
    SceneObject& holder = eng.createObject("Holder");
    SceneObject& first = eng.createObject("Panel");
    SceneObject& second = eng.createObject("Panel", &holder);
    SceneObject& third = eng.createObject("Panel");
    SceneObject& other = eng.createObject("Other");
};

TEST(NameIndexTest, FindGivesTheOldestFindableObjectOfTheName) {
    struct Case {
        const char* what;
        std::function<void(Panels&)> change;
        const char* panel;  // the object find("Panel") must give: first, second, third or none
    };
    const std::vector<Case> cases = {
        {"all three active", [](Panels&) {}, "first"},
        {"the oldest deactivated", [](Panels& p) { p.first.setActive(false); }, "second"},
        {"the oldest deactivated, the next one's parent too",
         [](Panels& p) {
             p.first.setActive(false);
             p.holder.setActive(false);
         },
         "third"},
        {"all deactivated",
         [](Panels& p) {
             for (SceneObject* o : {&p.first, &p.second, &p.third}) o->setActive(false);
         },
         "none"},
        {"the oldest marked for destruction", [](Panels& p) { p.eng.destroy(p.first); }, "second"},
        {"the oldest destroyed at the frame's end",
         [](Panels& p) {
             p.eng.destroy(p.first);
             p.eng.runFrame(0.f);
         },
         "second"},
        {"a parent destroyed at once with its child", [](Panels& p) { p.eng.destroyImmediate(p.holder); }, "first"},
        {"the oldest renamed away", [](Panels& p) { p.first.setName("Gone"); }, "second"},
        {"an older object renamed into the name",
         [](Panels& p) {
             p.first.setName("Gone");
             p.holder.setName("Panel");  // made before every panel: it wins
         },
         "holder"},
        {"a younger object renamed into the name, the others inactive",
         [](Panels& p) {
             for (SceneObject* o : {&p.first, &p.second, &p.third}) o->setActive(false);
             p.other.setName("Panel");
         },
         "other"},
        {"renamed away and back: its place in creation order holds",
         [](Panels& p) {
             p.first.setName("Gone");
             p.first.setName("Panel");
         },
         "first"},
        {"a new object of the name comes after the old ones",
         [](Panels& p) {
             p.first.setActive(false);
             p.eng.createObject("Panel");
         },
         "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Panels p;
        c.change(p);
        const std::string want = c.panel;
        SceneObject* expected = want == "first"    ? &p.first
                                : want == "second" ? &p.second
                                : want == "third"  ? &p.third
                                : want == "holder" ? &p.holder
                                : want == "other"  ? &p.other
                                                   : nullptr;
        EXPECT_EQ(p.eng.find("Panel"), expected);
        expectFindAsAWalk(p.eng, {"Panel", "Holder", "Other", "Gone", "Missing", ""});
    }
}

// Many made, renamed, moved in the tree, toggled and destroyed objects: after each change the
// index answers every name as the walk does.
TEST(NameIndexTest, FindMatchesAWalkThroughAnyMixOfChanges) {
    const std::vector<std::string> names = {"A", "B", "C", "D"};
    Engine eng;
    std::mt19937 random(11);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::vector<engine::Handle<SceneObject>> made;
    for (int i = 0; i < 400; ++i) {
        std::erase_if(made, [](const auto& h) { return !h; });
        const std::size_t op = made.empty() ? 0 : pick(6);
        SceneObject* o = made.empty() ? nullptr : made[pick(made.size())].get();
        switch (op) {
            case 0: {
                SceneObject* parent = !made.empty() && pick(2) ? made[pick(made.size())].get() : nullptr;
                made.emplace_back(eng.createObject(names[pick(names.size())], parent));
                break;
            }
            case 1: o->setName(names[pick(names.size())]); break;
            case 2: o->setActive(!o->activeSelf()); break;
            case 3: o->setParent(pick(2) ? made[pick(made.size())].get() : nullptr); break;
            case 4: eng.destroy(*o); break;
            default: eng.runFrame(0.f); break;  // carries out the destroys asked for
        }
        expectFindAsAWalk(eng, names);
        if (testing::Test::HasFailure()) FAIL() << "after change " << i << " (kind " << op << ")";
    }
}

}  // namespace
