// Scene files: fields filled from data, references resolved, every kind of error reported
// with the file and the object, and nothing of a bad file loaded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/scene_io/bound_call.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/scene_io/type_registry.h"
#include "support/test_world.h"

namespace {

using engine::SceneObject;
using testing_support::TestWorld;

// Stands at the far end of references: a component that a handle can point to and whose operation
// a bound call can invoke. The counter shows that the call reached this very instance.
class Target : public engine::Behaviour {
public:
    int presses = 0;
    void press() { ++presses; }
};

// One member for each kind of value the loader tests write. The defaults differ from what the
// first test's file gives, so a field the loader skipped shows up: count would stay 7 instead of
// 3.
class Fields : public engine::Behaviour {
public:
    int count = 7;
    float speed = 1.5f;
    bool on = false;
    std::string label = "none";
    engine::Vec3 offset{0};
    engine::Color tint;
    // The file gives an object's name or id for both handles. This one takes the object itself,
    // while target takes the component of its type on that object.
    engine::Handle<SceneObject> other;
    engine::Handle<Target> target;
    std::vector<engine::Handle<SceneObject>> many;
    std::vector<float> numbers;
    engine::TemplateRef prefab;
    engine::BoundCall onPress;
    // Tells three outcomes apart: -1 if onCreate never ran, 7 if it ran before the fields were
    // filled, and the file's value if the order is right.
    int createdWithCount = -1;
    void onCreate() override { createdWithCount = count; }
};

// Runs before each test on the global registry, so the declarations repeat. An operation needs its
// own name here, since a bound call in a file refers to it by text.
void registerTestTypes() {
    auto& r = engine::TypeRegistry::global();
    r.type<Target>("LoaderTarget").operation("press", &Target::press);
    r.type<Fields>("LoaderFields")
        .field("count", &Fields::count)
        .field("speed", &Fields::speed)
        .field("on", &Fields::on)
        .field("label", &Fields::label)
        .field("offset", &Fields::offset)
        .field("tint", &Fields::tint)
        .field("other", &Fields::other)
        .field("target", &Fields::target)
        .field("many", &Fields::many)
        .field("numbers", &Fields::numbers)
        .field("prefab", &Fields::prefab)
        .field("onPress", &Fields::onPress);
}

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestTypes(); }
    TestWorld w;
};

TEST_F(SceneLoaderTest, FillsFieldsAndResolvesReferencesBeforeCreation) {
    // A refers to B, which comes later in the file, and lists itself in "many", so references can
    // be resolved only once all objects are known. "b" matches the id of the second object and "A"
    // the name of the first.
    auto roots = w.loadText(R"({"objects": [
      {"name": "A", "tag": "Finish", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "LoaderFields", "count": 3, "speed": 2, "on": true, "label": "hi",
         "offset": [1, 0, 0], "tint": "#ff8000", "other": "b", "target": "b", "many": ["A", "b"],
         "numbers": [1, 2.5], "prefab": null,
         "onPress": {"target": "b", "component": "LoaderTarget", "operation": "press"}}],
       "children": [{"name": "Child", "active": false}]},
      {"name": "B", "id": "b", "components": [{"type": "LoaderTarget"}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* f = roots[0]->getComponent<Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->count, 3);
    EXPECT_EQ(f->createdWithCount, 3);  // fields are set before onCreate
    EXPECT_FLOAT_EQ(f->speed, 2.f);
    EXPECT_TRUE(f->on);
    EXPECT_EQ(f->label, "hi");
    // The text #ff8000 is read as hex pairs: ff is 255, 80 is 128 and 00 is 0.
    EXPECT_EQ(f->tint, engine::Color::fromBytes(255, 128, 0));
    EXPECT_EQ(f->other.get(), roots[1]);
    EXPECT_EQ(f->target.get(), roots[1]->getComponent<Target>());
    ASSERT_EQ(f->many.size(), 2u);
    EXPECT_EQ(f->many[0].get(), roots[0]);
    EXPECT_EQ(f->numbers, (std::vector<float>{1.f, 2.5f}));
    // A null in the file is a valid way to leave a template reference empty, not an error.
    EXPECT_FALSE(f->prefab);
    // The call was bound from three texts: object, component type and operation. A true result
    // says it found its target, and the count below that it ran once.
    EXPECT_TRUE(f->onPress.invoke());
    EXPECT_EQ(roots[1]->getComponent<Target>()->presses, 1);
    EXPECT_EQ(roots[0]->tag(), "Finish");
    // The rotation is in degrees: 90 about y turns forward onto +x. The tolerance allows for
    // rounding in the trigonometry.
    EXPECT_NEAR(roots[0]->forward().x, 1.f, 1e-5f);
    EXPECT_FALSE(roots[0]->child(0)->activeSelf());
}

// Each case has one mistake of its own and must be refused whole. Two objects named Q make a
// reference ambiguous, and the first is not silently taken. In the unknown operation case P has no
// LoaderTarget at all, yet the line is about "jump", so the operation is looked up on the type
// before the object is searched for the component.
TEST_F(SceneLoaderTest, EveryKindOfErrorNamesFileAndObjectAndLoadsNothing) {
    struct Case {
        const char* what;
        const char* json;
        const char* expected;  // part of the error line
    } cases[] = {
        {"unknown type", R"({"objects":[{"name":"P","components":[{"type":"Nope"}]}]})",
         "object \"P\": unknown component type \"Nope\""},
        {"unknown field", R"({"objects":[{"name":"P","components":[{"type":"LoaderFields","cuont":1}]}]})",
         "object \"P\": unknown field \"cuont\" of LoaderFields"},
        {"wrong value type", R"({"objects":[{"name":"P","components":[{"type":"LoaderFields","count":"3"}]}]})",
         "object \"P\": field \"count\" expects an integer, not a text"},
        {"fraction for int", R"({"objects":[{"name":"P","components":[{"type":"LoaderFields","count":1.5}]}]})",
         "field \"count\" expects an integer"},
        {"dangling object ref", R"({"objects":[{"name":"P","components":[{"type":"LoaderFields","other":"Q"}]}]})",
         "object \"P\": field \"other\" refers to \"Q\", which is not in the file"},
        {"ref without the component", R"({"objects":[{"name":"P","components":[{"type":"LoaderFields","target":"P"}]}]})",
         "object \"P\": field \"target\" refers to \"P\", which has no component of the field's type"},
        {"ambiguous ref", R"({"objects":[{"name":"P","components":[{"type":"LoaderFields","other":"Q"}]},{"name":"Q"},{"name":"Q"}]})",
         "names 2 objects"},
        {"missing template", R"({"objects":[{"name":"P","components":[{"type":"LoaderFields","prefab":"nothing_here"}]}]})",
         "object \"P\": field \"prefab\" names template \"nothing_here\", which is missing or invalid"},
        {"unknown operation", R"({"objects":[{"name":"P","components":[{"type":"LoaderFields","onPress":{"target":"P","component":"LoaderTarget","operation":"jump"}}]}]})",
         "names operation \"jump\", which LoaderTarget does not have"},
        {"bad vector", R"({"objects":[{"name":"P","position":[1,2]}]})", "object \"P\": \"position\" must be an array of 3 numbers"},
        {"unknown object key", R"({"objects":[{"name":"P","colour":1}]})", "object \"P\": unknown key \"colour\""},
        {"not json", R"({"objects":[)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        engine::LogCapture logs;
        // Taken anew for each case, as the world is shared by the whole table.
        std::size_t before = w.engine().liveObjectCount();
        auto roots = w.loadText(c.json, "broken.json");
        EXPECT_TRUE(roots.empty()) << c.what;
        EXPECT_EQ(w.engine().liveObjectCount(), before) << c.what;
        auto lines = logs.lines();
        // Stops the test here if nothing was logged, because back() on an empty list is undefined.
        ASSERT_FALSE(lines.empty()) << c.what;
        for (auto& l : lines) EXPECT_EQ(l.level, engine::LogLevel::Error) << l.text;
        const std::string& last = lines.back().text;  // a missing template first says why
        EXPECT_NE(last.find("scene file \"broken.json\""), std::string::npos) << last;
        EXPECT_NE(last.find(c.expected), std::string::npos) << c.what << ": " << last;
        EXPECT_NE(last.find("nothing of the file was loaded"), std::string::npos) << c.what;
    }
}

TEST_F(SceneLoaderTest, TemplatesAreCopiedAtAPlacementUnderAParent) {
    // The template files live in a temporary asset folder given through SKYRIG_ASSETS.
    auto dir = std::filesystem::temp_directory_path() / ("skyrig_tpl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    {
        // The enclosing block ends the stream's life, so the file is complete on disk before the
        // template is loaded.
        std::ofstream(dir / "templates" / "test_crate.json")
            << R"({"object": {"name": "Crate", "tag": "Finish", "components": [{"type": "LoaderFields", "other": "Lid", "count": 9}],
                  "children": [{"name": "Lid", "position": [0, 1, 0]}]}})";
    }
    setenv("SKYRIG_ASSETS", dir.c_str(), 1);
    engine::TemplateRef crate = engine::loadTemplate("test_crate");
    // The variable is needed only for the lookup: both copies below are made after it is gone,
    // from the template already loaded.
    unsetenv("SKYRIG_ASSETS");
    ASSERT_TRUE(crate);
    SceneObject& parent = w.engine().createObject("parent");
    // Moves the parent off the origin so that world and local placement differ.
    parent.setLocalPosition({100, 0, 0});
    // The placement is in world space even with a parent: under a parent at x 100, the copy must
    // still report x 0, so its local x has to be -100.
    SceneObject* a = engine::instantiate(crate, {0, 0, 50}, engine::euler(0, 90, 0), &parent);
    // With no parent given and a second placement, this copy shows that one template can be used
    // repeatedly.
    SceneObject* b = engine::instantiate(crate, {0, 0, 60}, engine::identityRotation());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), &parent);
    EXPECT_NEAR(glm::length(a->position() - engine::Vec3(0, 0, 50)), 0.f, 1e-4f);
    // Each copy's references point into the copy.
    EXPECT_EQ(a->getComponent<Fields>()->other.get(), a->child(0));
    // "Lid" names a child in both copies. Comparing each handle with its own copy's child would
    // catch a reference shared between them.
    EXPECT_EQ(b->getComponent<Fields>()->other.get(), b->child(0));
    EXPECT_EQ(b->getComponent<Fields>()->count, 9);
    EXPECT_EQ(a->tag(), "Finish");
    std::filesystem::remove_all(dir);
}

}  // namespace
