// Hostile scene files: nested too deep, numbers that do not fit where they go, counts and sizes
// out of their range, files too large. Each is refused with the loader's one error line and
// nothing of it is loaded; the game's own files still pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/asset_roots.h"
#include "platform/core/log.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/scene_io/type_registry.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace {

using testing_support::TempDir;
using testing_support::TestWorld;

// Puts a float in each place a number can stand: alone, in a vector, in a colour, in a list and in
// a list of lists. A range check that covers only plain fields would let the others through.
class Numbers : public engine::Behaviour {
public:
    int count = 0;
    float speed = 0;
    engine::Vec3 offset{0};
    engine::Color tint;
    std::vector<float> numbers;
    // Serves two tests: a number out of range inside an inner list, and a value nested far deeper
    // than the field's own two levels.
    std::vector<std::vector<float>> rows;
};

// Members narrower or wider than an int, and a list with a range of its own.
class Widths : public engine::Behaviour {
public:
    // Registered without a range, so the accepted 0 to 255 comes from the member's type alone.
    std::uint8_t small = 0;
    // Accepts 0 to 2147483647, not the full unsigned range: the upper end is that of an int.
    unsigned positive = 0;
    // Bounded by the range of an int although the member could hold more, so 3e9 is refused here.
    std::int64_t wide = 0;
    // The range given at registration, 0 to 9, applies to the elements and not to the length of
    // the list.
    std::vector<int> slots;
};

// The registry is global to the process and SetUp calls this before each test, so it has to be
// harmless to declare the same types again. The names given here are the ones the JSON texts use
// as "type".
void registerNumbers() {
    engine::TypeRegistry::global()
        .type<Widths>("CheckerWidths")
        .field("small", &Widths::small)
        .field("positive", &Widths::positive)
        .field("wide", &Widths::wide)
        .field("slots", &Widths::slots, {0, 9});
    engine::TypeRegistry::global()
        .type<Numbers>("CheckerNumbers")
        .field("count", &Numbers::count)
        .field("speed", &Numbers::speed)
        .field("offset", &Numbers::offset)
        .field("tint", &Numbers::tint)
        .field("numbers", &Numbers::numbers)
        .field("rows", &Numbers::rows);
}

// An n of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// One object holding one component with the given fields, e.g. `"count": 3`.
std::string withComponent(const std::string& type, const std::string& fields) {
    // The fields are pasted in as raw JSON after a comma, with no escaping, so they must be valid
    // members and not empty. For type Text and "fontSize": 0 the component becomes
    // {"type":"Text","fontSize": 0}.
    return R"({"objects":[{"name":"P","components":[{"type":")" + type + "\"," + fields + "}]}]}";
}

// A chain of `levels` objects, each the only child of the one before.
std::string chainOfChildren(int levels) {
    // The opening and closing halves grow together. With 2 levels, open ends as
    // {"name":"L0","children":[{"name":"L1" and close as }]}, which join into one object with one
    // child.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name":"L)" + std::to_string(i) + "\"";
        if (i + 1 < levels) open += R"(,"children":[)";
        // New closers go in front, since the innermost object must be closed first. The last level
        // has no children list and so needs only its brace.
        close = (i + 1 < levels ? "]}" : "}") + close;
    }
    return R"({"objects":[)" + open + close + "]}";
}

// GoogleTest builds a new fixture, and with it a new world, for each test. The cases inside one
// test share that world, so a refused file must leave it as it was for the next case.
class SceneCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { registerNumbers(); }

    // The file is refused with exactly one error line naming it and saying why.
    void expectRefused(const std::string& what, const std::string& text, const std::string& why) {
        // Has to exist before the load, as it is what collects the loader's line.
        engine::LogCapture logs;
        // Compared with the count after the load instead of with zero, so the helper does not
        // depend on an empty world.
        const std::size_t before = w.engine().liveObjectCount();
        EXPECT_TRUE(w.loadText(text, "hostile.json").empty()) << what;
        EXPECT_EQ(w.engine().liveObjectCount(), before) << what;
        const auto lines = logs.lines();
        // Returns from this helper only, which keeps lines[0] below from reading an empty list;
        // the caller goes on with its next case.
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error) << what;
        const std::string& line = lines[0].text;
        EXPECT_NE(line.find("scene file \"hostile.json\""), std::string::npos) << what << ": " << line;
        EXPECT_NE(line.find(why), std::string::npos) << what << ": " << line;
        EXPECT_NE(line.find("nothing of the file was loaded"), std::string::npos) << what << ": " << line;
    }

    TestWorld w;
};

// A parser or checker that recursed once per level could exhaust the stack on the largest inputs,
// which would kill the test program instead of failing one expectation. The unclosed nest is also
// broken JSON, yet the depth must be the reason given, so the limit has to be hit before the end
// of the text is.
TEST_F(SceneCheckerTest, FilesNestedTooDeepAreRefusedWithoutRecursingIntoThem) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"28000 nested arrays", repeat("[", 28000) + repeat("]", 28000)},
        {"28000 nested objects", repeat(R"({"a":)", 28000) + "1" + repeat("}", 28000)},
        {"a million nested arrays", repeat("[", 1000000) + repeat("]", 1000000)},
        {"an unclosed nest", repeat("[", 100000)},
        {"a deep field value", withComponent("CheckerNumbers", R"("rows":)" + repeat("[", 500) + repeat("]", 500))},
        {"a chain of 200 children", chainOfChildren(200)},
    };
    // One reason fits all the cases: the limit covers raw brackets, a field's value and a chain of
    // children alike.
    for (const auto& c : cases) expectRefused(c.what, c.text, "nested deeper than");
}

// The counterpart of the test above, guarding against a limit set too low. Forty objects need 40
// braces and 39 children lists, plus the outer object and its list: 81 levels of JSON.
TEST_F(SceneCheckerTest, ASceneOfAFewDozenLevelsLoads) {
    auto roots = w.loadText(chainOfChildren(40));
    ASSERT_EQ(roots.size(), 1u);
    const engine::SceneObject* o = roots[0];
    // Starts at 1 to count the root itself, so 39 steps down give 40 and end at L39.
    int depth = 1;
    while (!o->children().empty()) {
        o = o->child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 40);
    EXPECT_EQ(o->name(), "L39");
}

// The integer cases aim at conversions that go wrong before a range check can see them. Converting
// a double of 2^63 or 1e19 to a signed 64-bit integer is undefined in C++, and 2^64-1
// reinterpreted as signed is -1, which would pass as a valid int. 1e400 does not fit even a
// double, so it is reported as invalid JSON and not as a field out of range.
TEST_F(SceneCheckerTest, NumbersThatDoNotFitWhereTheyGoAreRefused) {
    struct Case {
        const char* what;
        std::string text;
        // Looked for as a part of the line, so most rows stop at "from" and leave the exact bounds
        // to the rows that spell them out.
        const char* why;
    } cases[] = {
        {"a bare huge number", "1e19", "the top level must be an object"},
        {"2^63 in an integer field", withComponent("CheckerNumbers", R"("count": 9223372036854775808.0)"),
         "field \"count\" expects an integer from -2147483648 to 2147483647"},
        {"1e19 in an integer field", withComponent("CheckerNumbers", R"("count": 1e19)"), "field \"count\" expects an integer from"},
        {"-1e19 in an integer field", withComponent("CheckerNumbers", R"("count": -1e19)"), "field \"count\" expects an integer from"},
        {"2^64-1 in an integer field", withComponent("CheckerNumbers", R"("count": 18446744073709551615)"),
         "field \"count\" expects an integer from"},
        {"3e9 in an integer field", withComponent("CheckerNumbers", R"("count": 3e9)"), "field \"count\" expects an integer from"},
        {"1e300 in a float field", withComponent("CheckerNumbers", R"("speed": 1e300)"), "field \"speed\" expects a number from"},
        {"-1e39 in a float field", withComponent("CheckerNumbers", R"("speed": -1e39)"), "field \"speed\" expects a number from"},
        {"1e300 in a vector", withComponent("CheckerNumbers", R"("offset": [0, 1e300, 0])"), "field \"offset\" expects a number from"},
        {"1e300 in a colour", withComponent("CheckerNumbers", R"("tint": [1e300, 0, 0])"), "field \"tint\" expects a number from"},
        {"1e300 in a list", withComponent("CheckerNumbers", R"("numbers": [1, 1e300])"), "field \"numbers\" expects a number from"},
        {"1e300 in a nested list", withComponent("CheckerNumbers", R"("rows": [[1], [2, -1e300]])"), "field \"rows\" expects a number from"},
        {"a huge position", R"({"objects":[{"name":"P","position":[1e19, 0, 0]}]})", "\"position\" must be an array of 3 numbers from"},
        {"an infinite position", R"({"objects":[{"name":"P","position":[0, 0, -1e300]}]})", "\"position\" must be an array of 3 numbers from"},
        {"a huge rotation", R"({"objects":[{"name":"P","rotation":[0, 1e30, 0]}]})", "\"rotation\" must be an array of 3 numbers from"},
        {"a huge scale", R"({"objects":[{"name":"P","scale":[1e300, 1, 1]}]})", "\"scale\" must be an array of 3 numbers from"},
        {"a number past a double", withComponent("CheckerNumbers", R"("speed": 1e400)"), "not valid JSON"},
    };
    for (const auto& c : cases) expectRefused(c.what, c.text, c.why);
}

// The accepted range is the narrowest of three: what the member's type holds, what an int holds,
// and the range registered for the field. The line also names the offending value, so 3e9 has to
// appear as 3000000000.
TEST_F(SceneCheckerTest, AnIntegerFitsItsMemberAndItsFieldsRange) {
    struct Case {
        const char* fields;
        const char* why;
    } refused[] = {
        {R"("small": 256)", "field \"small\" expects an integer from 0 to 255, not 256"},
        {R"("small": -1)", "field \"small\" expects an integer from 0 to 255, not -1"},
        {R"("positive": -1)", "field \"positive\" expects an integer from 0 to 2147483647, not -1"},
        {R"("wide": 3e9)", "field \"wide\" expects an integer from -2147483648 to 2147483647, not 3000000000"},
        {R"("slots": [0, 4, 10])", "field \"slots\" expects an integer from 0 to 9, not 10"},
        {R"("slots": [2.5])", "field \"slots\" expects an integer from 0 to 9, not 2.5"},
    };
    // The JSON of the field doubles as the label of a failing case.
    for (const auto& c : refused) expectRefused(c.fields, withComponent("CheckerWidths", c.fields), c.why);

    // The accepted side of the same limits: 255, 2147483647, 0 and 9 are all inclusive ends.
    auto roots = w.loadText(withComponent("CheckerWidths", R"("small": 255, "positive": 2147483647, "wide": -5, "slots": [0, 9])"));
    ASSERT_EQ(roots.size(), 1u);
    const auto* v = roots[0]->getComponent<Widths>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->small, 255);
    EXPECT_EQ(v->positive, 2147483647u);
    EXPECT_EQ(v->wide, -5);
    EXPECT_EQ(v->slots, (std::vector<int>{0, 9}));
}

// Shows that the checks do not cut off usable values at the ends. The largest float is about
// 3.4028e38, so 3.4e38 still fits, while the -1e39 of the earlier test does not.
TEST_F(SceneCheckerTest, NumbersAtTheEdgesOfTheirRangeLoad) {
    // 2147483647.0 is written with a fraction part but goes into a list of floats, where no
    // integer rule applies.
    auto roots = w.loadText(R"({"objects":[{"name":"P","position":[-1e7, 0, 1e7],
        "components":[{"type":"CheckerNumbers","count":-2147483648,"speed":3.4e38,"numbers":[2147483647.0, -3.4e38]}]},
      {"name":"Q","components":[{"type":"CheckerNumbers","count":2147483647}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    const auto* n = roots[0]->getComponent<Numbers>();
    ASSERT_NE(n, nullptr);
    // 2147483648 is too large for an int before the minus is applied, so the literal has a wider
    // type and count is widened for the comparison.
    EXPECT_EQ(n->count, -2147483648);
    EXPECT_FLOAT_EQ(n->speed, 3.4e38f);
    EXPECT_FLOAT_EQ(roots[0]->position().z, 1e7f);
    EXPECT_EQ(roots[1]->getComponent<Numbers>()->count, 2147483647);
}

// Counts make the game loop or allocate, sizes feed the physics and the UI: each has a range.
TEST_F(SceneCheckerTest, CountAndSizeFieldsOfTheGamesTypesHaveARange) {
    // No reason is stored, because it follows from the field's name. When a registered range
    // changes, the values here must still lie outside it.
    struct Case {
        const char* type;
        const char* fields;
    } cases[] = {
        {"TapuManager", R"("numberoftapu": 10000)"},
        {"TapuManager", R"("numberoftapu": 2e9)"},
        {"TapuManager", R"("numberoftapu": 0)"},
        {"TapuManager", R"("tapulenght": 0)"},
        {"TapuManager", R"("tapulenght": 1e30)"},
        {"Oceanmanager", R"("numberoftapu": 10000)"},
        {"Oceanmanager", R"("tapulenght": -5)"},
        {"TrafficManager", R"("numberoftapu": 2e9)"},
        {"TrafficManager", R"("tapulenght": 1e9)"},
        {"ParticleEffect", R"("count": 10000000)"},
        {"ParticleEffect", R"("count": -1)"},
        {"ParticleEffect", R"("size": 1e20)"},
        {"HeightFieldCollider", R"("resolutionX": 100000)"},
        {"HeightFieldCollider", R"("resolutionZ": -3)"},
        {"HeightFieldCollider", R"("cellSize": -1)"},
        {"BoxCollider", R"("size": [1, 1e9, 1])"},
        {"BoxCollider", R"("size": [-1, 1, 1])"},
        {"SphereCollider", R"("radius": 1e9)"},
        {"CapsuleCollider", R"("height": -2)"},
        {"Text", R"("fontSize": 100000)"},
        {"Text", R"("fontSize": 0)"},
        {"Canvas", R"("referenceResolution": [0, 720])"},
        {"MenuGrid", R"("landscapeColumns": 0)"},
        {"MenuGrid", R"("portraitColumns": 100000)"},
        {"MenuModel", R"("modelLength": 0)"},
    };
    for (const auto& c : cases) {
        // Cuts the field's name out of its JSON. In "numberoftapu": 10000 the second quote is at
        // index 13, so 12 characters are taken from index 1.
        const std::string field = std::string(c.fields).substr(1, std::string(c.fields).find('"', 1) - 1);
        // Stops at "expects a" because that begins both "expects an integer" and "expects a
        // number".
        expectRefused(std::string(c.type) + " " + c.fields, withComponent(c.type, c.fields),
                      "field \"" + field + "\" expects a");
    }
}

TEST_F(SceneCheckerTest, EverySceneAndTemplateTheGameShipsPassesTheChecks) {
    // Counted so that the test cannot pass by finding no files, which the last expectation rules
    // out.
    int files = 0;
    for (const auto& root : engine::assetRoots())
        for (const char* folder : {"scenes", "templates"}) {
            // With an error code a missing folder yields an empty iteration instead of an
            // exception, so an asset root may lack either folder.
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(root / folder, ec)) {
                if (e.path().extension() != ".json") continue;
                auto text = engine::readTextFile(e.path());
                ASSERT_TRUE(text) << e.path();
                engine::LogCapture logs;
                // Scenes and templates go through the same call, although a scene holds a list
                // under "objects" and a template a single "object".
                EXPECT_TRUE(w.loader().parseScene(*text, e.path().string())) << e.path();
                EXPECT_TRUE(logs.textsAt(engine::LogLevel::Error).empty()) << e.path();
                ++files;
            }
        }
    EXPECT_GT(files, 10);
}

TEST_F(SceneCheckerTest, FilesLargerThanTheCapAreRefusedBeforeTheyAreParsed) {
    // Spaces between JSON tokens mean nothing, so the padded text stays a valid scene and its size
    // is the only ground for refusing it. The filler alone equals the cap, so whatever is added
    // goes over it.
    const std::string filler(engine::kMaxSceneFileBytes, ' ');
    const std::string tooLarge = R"({"objects":[{"name":"P"}])" + filler + "}";
    expectRefused("text over the cap", tooLarge, "more than the 16 MiB a scene file may hold");

    // The same from the asset folders, for a scene and for a template.
    TempDir dir("skyrig-huge");
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "templates");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir.path() / "scenes" / "huge_scene.json", std::ios::binary) << tooLarge;
    std::ofstream(dir.path() / "templates" / "huge_template.json", std::ios::binary)
        << R"({"object":{"name":"T"})" << filler << "}";
    // Must be set before the two loads below, which look the files up by bare name.
    setenv("SKYRIG_ASSETS", dir.path().c_str(), 1);
    {
        // Each load has its own capture, so the scene's error is not counted with the template's.
        engine::LogCapture logs;
        EXPECT_FALSE(w.loadScene("huge_scene"));
        const auto errors = logs.textsAt(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("huge_scene.json\": more than the 16 MiB"), std::string::npos) << errors[0];
    }
    {
        engine::LogCapture logs;
        EXPECT_FALSE(engine::loadTemplate("huge_template"));
        const auto errors = logs.textsAt(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("huge_template.json\": more than the 16 MiB"), std::string::npos) << errors[0];
    }
    // Removed again so that later tests in this process do not look for assets in the temporary
    // folder.
    unsetenv("SKYRIG_ASSETS");

    // Just under the cap is still a scene.
    std::string fits = R"({"objects":[{"name":"P"}])";
    // The padding leaves one byte for the closing brace: size so far, plus cap minus size minus 1,
    // plus 1, is the cap itself.
    fits += std::string(engine::kMaxSceneFileBytes - fits.size() - 1, ' ') + "}";
    // The text is exactly as long as the cap, so the load below shows that the limit is inclusive.
    ASSERT_EQ(fits.size(), engine::kMaxSceneFileBytes);
    EXPECT_EQ(w.loadText(fits).size(), 1u);
}

// tests/data/fuzz/scene/ keeps every input the scene fuzzer (fuzz/scene_fuzz.cpp) broke the
// loader with, and the reproductions it was first found by.
TEST_F(SceneCheckerTest, InputsThatOnceBrokeTheLoaderAreNowASceneOrOneErrorLine) {
    // Guards against a pass over an emptied folder, together with the minimum checked at the end.
    int files = 0;
    // No error code is given here, so a missing data folder throws and fails the test.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(SKYRIG_TEST_DATA_DIR) / "fuzz" / "scene")) {
        auto text = engine::readTextFile(e.path());
        ASSERT_TRUE(text) << e.path();
        engine::LogCapture logs;
        // Either outcome is accepted, as the inputs are not sorted into good and bad. What must
        // hold is that result and log agree: a scene without errors, or no scene and one error.
        const bool loaded = w.loader().parseScene(*text, "fuzz.json").has_value();
        const auto errors = logs.textsAt(engine::LogLevel::Error);
        if (loaded) {
            EXPECT_TRUE(errors.empty()) << e.path();
        } else {
            ASSERT_EQ(errors.size(), 1u) << e.path();
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the line begins with the prefix.
            EXPECT_EQ(errors[0].rfind("scene file \"fuzz.json\": ", 0), 0u) << e.path() << ": " << errors[0];
            EXPECT_NE(errors[0].find("nothing of the file was loaded"), std::string::npos) << e.path() << ": " << errors[0];
        }
        ++files;
    }
    EXPECT_GE(files, 3);
}

}  // namespace
