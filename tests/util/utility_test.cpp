// The general helper library: its formats and conversions as tables of the cases that matter
// (the ends, the empty ones, the ones that must fail), 64-bit values through two preference
// keys, the random choices, the object-tree walks, and the XML file writer kept inside the data
// folder.
#include "util/utility.h"

#include <gtest/gtest.h>

#include "platform/core/locator.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/storage/data_folder.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/sprite_store.h"
#include "support/asset_folder.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace {

using Skyrig::Utility;
namespace fs = std::filesystem;

TEST(UtilityFormat, NumbersAndTimes) {
    // A value below ten gets one zero in front of its text, sign included, which is why -3 comes
    // out as 0-3. From ten up the number is left as it is, however long.
    const std::pair<int, const char*> numbers[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {123, "123"}, {-3, "0-3"}};
    for (auto [n, text] : numbers) EXPECT_EQ(Utility::FormatNumber(n), text) << n;
    // Minutes are not folded into hours: 3671 is 61 * 60 + 11, so it reads 61 : 11.
    const std::pair<int, const char*> times[] = {{0, "00 : 00"},   {9, "00 : 09"},   {59, "00 : 59"},  {75, "01 : 15"},
                                                 {599, "09 : 59"}, {600, "10 : 00"}, {3600, "60 : 00"}, {3671, "61 : 11"}};
    for (auto [t, text] : times) EXPECT_EQ(Utility::FormatTime(t), text) << t;
}

TEST(UtilityFormat, IsZeroHasItsOwnThreshold) {
    // The threshold is 1e-5 on either side and excludes its own value: 9e-6 counts as zero, 1e-5
    // does not. Utility::Zero() is a smaller constant, 1e-6, and falls inside it. NaN is not zero.
    const std::pair<float, bool> cases[] = {{0.f, true}, {9e-6f, true}, {-9e-6f, true}, {1e-5f, false},
                                            {-1e-5f, false}, {NAN, false}, {Utility::Zero(), true}};
    for (auto [v, zero] : cases) EXPECT_EQ(Utility::IsZero(v), zero) << v;
    EXPECT_EQ(Utility::Zero(), 1e-06f);
    EXPECT_EQ(Utility::InValidVector, engine::Vec3(-3.4028235e38f));
}

TEST(UtilityText, SplitsJoinsAndParses) {
    // Empty pieces and spaces are kept. The three commas here make four pieces, the last one empty
    // because the text ends in a comma.
    EXPECT_EQ(Utility::StringToStringList("a,,b ,"), (std::vector<std::string>{"a", "", "b ", ""}));
    EXPECT_EQ(Utility::StringToStringList(""), (std::vector<std::string>{""}));
    EXPECT_EQ(Utility::StringListToString({"a", "", "b"}), "a,,b");
    // Splitting an empty text gives one empty piece, but joining an empty list throws, so a caller
    // whose list may be empty has to check it first.
    EXPECT_THROW(Utility::StringListToString({}), std::out_of_range);
    // Unlike the text split, an empty text gives no numbers at all. An empty piece between two
    // commas is an error, though, as the "1,,2" case below shows.
    EXPECT_EQ(Utility::StringToIntList(""), std::vector<int>{});
    EXPECT_EQ(Utility::StringToIntList("1,-2, 3,+4"), (std::vector<int>{1, -2, 3, 4}));
    EXPECT_THROW(Utility::StringToIntList("1,,2"), std::invalid_argument);
    EXPECT_THROW(Utility::StringToIntList("1,x"), std::invalid_argument);
    EXPECT_THROW(Utility::StringToIntList("1.5"), std::invalid_argument);
    // Digits that parse but do not fit an int throw out_of_range, whereas text that is no whole
    // number throws invalid_argument. A caller catching one does not catch the other.
    EXPECT_THROW(Utility::StringToIntList("99999999999"), std::out_of_range);
    // Two numbers are enough and leave z at 0; numbers after the third are ignored, and fewer than
    // two throw.
    EXPECT_EQ(Utility::Vector3FromString("1.5,-2"), engine::Vec3(1.5f, -2, 0));
    EXPECT_EQ(Utility::Vector3FromString("1, 2, 3, 9"), engine::Vec3(1, 2, 3));
    EXPECT_THROW(Utility::Vector3FromString("1"), std::out_of_range);
    EXPECT_THROW(Utility::Vector3FromString("1,y"), std::invalid_argument);
}

TEST(UtilityText, StripsReplacesAndPicksTheLongest) {
    // The cut is made at the first delimiter, so a:b:c keeps b:c. Without a delimiter the whole
    // text comes back, and with nothing after it the result is empty.
    const std::tuple<const char*, char, const char*> strips[] = {
        {"android:1234", ':', "1234"}, {"a:b:c", ':', "b:c"}, {"abc:", ':', ""}, {"abc", ':', "abc"}, {":x", ':', "x"}};
    for (auto [text, d, out] : strips) EXPECT_EQ(Utility::StripDeviceId(text, d), out) << text;
    EXPECT_EQ(Utility::ReplaceCharacters("a-b_c d", '.', {'-', '_', ' '}), "a.b.c.d");
    // Each pass works on the one before: the a's turned b's are turned again.
    EXPECT_EQ(Utility::ReplaceCharacters("ab", 'b', {'a', 'b'}), "bb");
    EXPECT_EQ(Utility::ReplaceCharacters("aab", 'c', {'a', 'c'}), "ccb");
    // Among equally long texts the last wins: xyz and uvw both have three letters, and uvw is
    // returned.
    EXPECT_EQ(Utility::GetLongestStringInList({"ab", "xyz", "cd", "uvw"}), "uvw");
    EXPECT_EQ(Utility::GetLongestStringInList({"ab", "cd"}), "cd");
    EXPECT_EQ(Utility::GetLongestStringInList({}), "");
    // Just the byte 1 reads as true; 2 and 255 are false, unlike C++'s own conversion to bool.
    EXPECT_EQ(Utility::ByteToBoolList({0, 1, 2, 255, 1}), (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(Utility::BoolToIntList({true, false, true}), (std::vector<int>{1, 0, 1}));
}

TEST(UtilityLong, StoredInTwoKeysAndReadBackExactly) {
    auto store = engine::PrefsStore::inMemory();
    // The preferences go to a store in memory while this guard lives. It is declared after the
    // store, so it is destroyed first and the installed pointer does not outlive its object.
    const engine::Installed<engine::PrefsStore> installed{store.get()};
    struct Case {
        std::int64_t value;
        int low, high;
    };
    // The low int holds the lower 32 bits and the high int the upper 32, both read as signed. For
    // 2^32 - 1 the lower bits are all ones, giving -1, and the upper are 0. Reading back must take
    // the low half as unsigned: sign-extended, it would overwrite the high half and turn this
    // value into -1.
    const Case cases[] = {
        {0, 0, 0},
        {1, 1, 0},
        {-1, -1, -1},
        {std::int64_t{1} << 32, 0, 1},
        {(std::int64_t{1} << 32) - 1, -1, 0},
        {-(std::int64_t{1} << 32), 0, -1},
        {std::numeric_limits<std::int64_t>::max(), -1, std::numeric_limits<int>::max()},
        {std::numeric_limits<std::int64_t>::min(), 0, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Utility::Long2DoubleInt(c.value), (std::array<int, 2>{c.low, c.high}));
        Utility::SaveLongValueToPref("best", c.value);
        // The fallback 12345 equals none of the expected halves, so a key that was not written
        // cannot pass for a stored one. The 7 below does the same for the whole value.
        EXPECT_EQ(engine::Prefs::getInt("bestlong0", 12345), c.low);
        EXPECT_EQ(engine::Prefs::getInt("bestlong1", 12345), c.high);
        EXPECT_EQ(Utility::LoadLongValueFromPref("best", 7), c.value);
    }
    // A key that was not saved returns the caller's default in full 64 bits, including values that
    // would not fit in an int.
    for (std::int64_t d : {std::int64_t{-1}, std::int64_t{1} << 40, std::numeric_limits<std::int64_t>::min()})
        EXPECT_EQ(Utility::LoadLongValueFromPref("never", d), d);
}

TEST(UtilityRandom, WeightsChooseInProportionAndNeverAZeroWeight) {
    engine::Engine eng;
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[Utility::WeightedRandomValueIndex({3, 0, 1})];
    EXPECT_EQ(seen.count(1), 0u);
    // Weights 3 and 1 out of 4 give 3000 and 1000 expected hits in 4000 draws. The standard
    // deviation is about 27, so a margin of 150 leaves room for chance yet still catches wrong
    // proportions.
    EXPECT_NEAR(seen[0], 3000, 150);
    EXPECT_NEAR(seen[2], 1000, 150);
    EXPECT_EQ(Utility::WeightedRandomValueIndex({0, 5, 0}), 1);
}

TEST(UtilityRandom, WithNothingToWeighItLogsAndStillAnswersAnIndex) {
    engine::Engine eng;
    struct Case {
        std::vector<int> weights;
        const char* line;
    };
    // The logged total is the plain sum, so -2 and 1 give -1, and the weights follow as a
    // comma-separated list. An empty list leaves nothing after the last colon.
    const Case cases[] = {
        {{0, 0, 0}, "Error : Random value : 0 Total W : 0 : array : 0,0,0"},
        {{}, "Error : Random value : 0 Total W : 0 : array : "},
        {{-2, 1}, "Error : Random value : 0 Total W : -1 : array : -2,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::LogCapture log;
        const int i = Utility::WeightedRandomValueIndex(c.weights);
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, c.line));
        EXPECT_GE(i, 0);
        // For an empty list the bound becomes 1, so the answer has to be 0. That index has no
        // element behind it, so a caller must not use it on an empty list without checking.
        EXPECT_LT(i, std::max<int>(1, static_cast<int>(c.weights.size())));
    }
}

TEST(UtilityRandom, ShuffleUsesItsOwnGeneratorAndKeepsItsRange) {
    engine::Engine eng;
    const std::vector<int> start{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        int s, e;
    };
    // Both ends belong to the range: 0..9 covers all ten places and 4..4 a single one. For the
    // reversed 6..2 every index is below 6 or above 2, so the check below demands that nothing
    // moves.
    for (const Case c : {Case{0, 9}, Case{2, 6}, Case{4, 4}, Case{6, 2}, Case{8, 9}}) {
        SCOPED_TRACE(testing::Message() << c.s << ".." << c.e);
        std::vector<int> a = start;
        Utility::ShuffleList(a, c.s, c.e);
        for (int i = 0; i < 10; ++i)
            if (i < c.s || i > c.e) {
                EXPECT_EQ(a[static_cast<std::size_t>(i)], i);
            }
        // Sorting gives the start list back only if the shuffle moved elements without losing or
        // doubling one.
        std::vector<int> sorted = a;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, start);
        // Default-seeded: the same range comes out the same every time.
        std::vector<int> b = start;
        Utility::ShuffleList(b, c.s, c.e);
        EXPECT_EQ(a, b);
        // Only ranges of five places or more must come out changed; a short one such as 8..9 may
        // well land in its starting order.
        if (c.e - c.s >= 4) {
            EXPECT_NE(a, start);
        }
    }
    // The engine's generator is not drawn from.
    engine::RandomSource fresh(1);
    std::vector<int> whole = start;
    Utility::ShuffleList(whole);
    // A source seeded with 1 matches the engine's from its first draw. Had any shuffle above drawn
    // from the engine's, the two would be out of step here.
    EXPECT_EQ(eng.random().range(0, 1000000), fresh.range(0, 1000000));
    // The end index is inclusive, so 10 is already one past the last of ten elements.
    EXPECT_THROW(Utility::ShuffleList(whole, 5, 10), std::out_of_range);
}

TEST(UtilityLists, CompareDeduplicateSwapAndPick) {
    engine::Engine eng;
    // The comparison ignores order and repeats, so equal answers do not mean equal lengths. It
    // does look both ways: the extra 4 in the second list below makes the lists differ.
    EXPECT_TRUE(Utility::AreListsSame<int>({1, 2, 2, 3}, {3, 1, 2}));
    EXPECT_FALSE(Utility::AreListsSame<int>({1, 2}, {1, 2, 4}));
    EXPECT_TRUE(Utility::AreListsSame<int>({}, {}));
    // The first occurrence of each value stays in its place, so the result keeps the order of
    // first appearance.
    EXPECT_EQ(Utility::RemoveDuplicates<int>({3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
    std::vector<std::string> l{"a", "b", "c"};
    Utility::SwapListItems(l, 0, 2);
    EXPECT_EQ(l, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_THROW(Utility::SwapListItems(l, 0, 3), std::out_of_range);

    const std::vector<int> pool{1, 2, 3, 4, 5};
    auto some = Utility::GetRandomElements(pool, 3);
    EXPECT_EQ(some.size(), 3u);
    // Removing duplicates leaves the size at 3, which shows that no element was picked twice.
    EXPECT_EQ(Utility::RemoveDuplicates(some).size(), 3u);
    for (int x : some) EXPECT_NE(std::find(pool.begin(), pool.end(), x), pool.end());
    // Asking for more elements than the pool has gives the whole pool rather than an error.
    // Picking a single element from an empty pool, below, does throw.
    EXPECT_TRUE(Utility::AreListsSame(Utility::GetRandomElements(pool, 9), pool));
    EXPECT_TRUE(Utility::GetRandomElements(pool, 0).empty());
    EXPECT_NE(std::find(pool.begin(), pool.end(), Utility::GetARandomElement(pool)), pool.end());
    EXPECT_THROW(Utility::GetARandomElement(std::vector<int>{}), std::out_of_range);
}

TEST(UtilityLists, TextFormsAndTheLogLine) {
    EXPECT_EQ(Utility::ListToString<int>({}), "");
    EXPECT_EQ(Utility::ListToString<float>({1.5f, -2.f}), "1.5,-2");
    EXPECT_EQ(Utility::ListToString<bool>({true, false}), "True,False");
    engine::LogCapture log;
    // The last argument chooses the level: false logs an ordinary line, true an error. A label is
    // followed by a space, and an empty label adds none.
    Utility::PrintList<int>({1, 2, 3}, "scores", false);
    Utility::PrintList<std::string>({"a", "b"}, "", true);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Log, "scores 1,2,3\n"));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "a,b\n"));
}

// Builds small object trees in a world of its own; GoogleTest makes a new fixture for each test,
// so no object carries over to the next.
class UtilityTreeTest : public ::testing::Test {
protected:
    testing_support::TestWorld w;
    engine::SceneObject& make(const std::string& name, engine::SceneObject* parent = nullptr, const char* tag = nullptr) {
        auto& o = w.engine().createObject(name, parent);
        if (tag) o.setTag(tag);
        return o;
    }
};

struct Marker : engine::Behaviour {};

TEST_F(UtilityTreeTest, WalksTheTree) {
    auto& root = make("root");
    auto& a = make("a", &root, "Ring");
    auto& a1 = make("a1", &a, "bonus");
    auto& b = make("b", &root, "bonus");
    auto& b1 = make("b1", &b);
    // Switched off on its own, a1 would stay off if only the root were activated, so the second
    // walk has to reach every level.
    a1.setActive(false);

    Utility::SetActiveRecursively(root, false);
    // Each object's own flag is read here, because with the root off the whole hierarchy would
    // count as inactive even if the walk had stopped there.
    for (auto* o : {&root, &a, &a1, &b, &b1}) EXPECT_FALSE(o->activeSelf()) << o->name();
    Utility::SetActiveRecursively(root, true);
    for (auto* o : {&root, &a, &a1, &b, &b1}) EXPECT_TRUE(o->activeInHierarchy()) << o->name();

    EXPECT_EQ(Utility::GetChildObjectWithTag(root, "bonus"), &b);  // a1 is not a direct child
    EXPECT_EQ(Utility::GetChildObjectWithTag(root, "Finish"), nullptr);

    engine::SceneObject* slot = &root;
    EXPECT_FALSE(Utility::GetChildObjectWithComponent<Marker>(root, slot));
    // A failed search leaves the caller's pointer as it was, so the returned bool, not the
    // pointer, tells whether something was found.
    EXPECT_EQ(slot, &root);
    // b gets its marker before a1, so the order of adding cannot explain why a1 is found first.
    b.addComponent<Marker>();
    a1.addComponent<Marker>();
    EXPECT_TRUE(Utility::GetChildObjectWithComponent<Marker>(root, slot));
    EXPECT_EQ(slot, &a1);  // depth first: a's subtree before b

    // A null parent is accepted and does nothing.
    Utility::DestroyAllChildren(nullptr);
    Utility::DestroyAllChildren(&root);
    w.frame();
    EXPECT_TRUE(root.children().empty());
    // Five objects were made and just the root remains: grandchildren go together with their
    // parents.
    EXPECT_EQ(w.engine().liveObjectCount(), 1u);
}

TEST_F(UtilityTreeTest, ATouchHitsTheObjectUnderThePointerOnlyAsItGoesDown) {
    engine::PhysicsWorld physics;
    w.engine().addSubsystem(physics);
    auto& cam = make("cam", nullptr, "MainCamera");
    cam.addComponent<engine::Camera>();
    auto& target = make("target");
    target.setPosition({0, 0, 10});
    target.addComponent<engine::BoxCollider>().setSize({2, 2, 2});
    auto& other = make("other");
    other.setPosition({30, 0, 10});
    other.addComponent<engine::BoxCollider>();

    // Asks from inside a frame, where the input pushed for that frame is current, and keeps one
    // answer per frame. The target must be set before the first frame runs, since onFrame
    // dereferences it.
    struct Probe : engine::Behaviour {
        engine::SceneObject* target = nullptr;
        std::vector<bool> touched;
        void onFrame() override { touched.push_back(Utility::ObjectTouched(*target)); }
    };
    auto& probe = make("probe").addComponent<Probe>();
    probe.target = &target;
    engine::RawInput up, down, elsewhere;
    up.mousePosition = down.mousePosition = {640, 360};
    down.mouseButtons[0] = true;
    elsewhere.mousePosition = {5, 5};
    elsewhere.mouseButtons[0] = true;
    // One entry per frame: pointer up, pressed on the target, still held, released, then pressed
    // in a corner with nothing under it. Only the second is a touch, since holding does not count
    // again.
    for (const auto& f : {up, down, down, up, elsewhere}) w.input().push(f);
    w.frames(5);
    EXPECT_EQ(probe.touched, (std::vector<bool>{false, true, false, false, false}));
    // The physics world is a local and dies before the fixture's engine, so it has to be taken out
    // while both still exist.
    w.engine().removeSubsystem(physics);
}

// The members depend on their order: the directory must exist before the data folder that uses it,
// and the folder before the guard that installs it. Destruction runs in reverse, so the folder is
// uninstalled before it goes.
class UtilityXmlTest : public ::testing::Test {
protected:
    testing_support::TempDir dir{"skyrig-xml"};
    engine::DataFolder folder{dir.path()};
    engine::Installed<engine::DataFolder> installed{&folder};
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to make them comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(UtilityXmlTest, FormatsWithTabsAndCrLf) {
    std::string error;
    auto doc = engine::XmlDocument::parse("<Root a=\"1\"><Item>x</Item><Empty/><List><V>2</V></List></Root>", error);
    ASSERT_TRUE(doc) << error;
    // Elements holding only text stay on one line, empty ones are closed in place with a space
    // before the slash, and nested ones get one tab per level.
    EXPECT_EQ(Utility::FormatXmlString(*doc),
              "<Root a=\"1\">\r\n\t<Item>x</Item>\r\n\t<Empty />\r\n\t<List>\r\n\t\t<V>2</V>\r\n\t</List>\r\n</Root>\r\n");
    auto multi = engine::XmlDocument::parse("<a>one\ntwo\r\nthree</a>", error);
    ASSERT_TRUE(multi) << error;
    // Both kinds of line break inside a text come out as a single CR LF; the one that already had
    // a CR does not get a second.
    EXPECT_EQ(Utility::FormatXmlString(*multi), "<a>one\r\ntwo\r\nthree</a>\r\n");
}

TEST_F(UtilityXmlTest, WritesTheLowerCasedTextToTheLowerCasedNameAndReplacesIt) {
    Utility::CreateXmlDocumentInFolder("<Scores><Best Value=\"Ten\"/></Scores>", true, "HighScores");
    EXPECT_EQ(files(), std::vector<std::string>{"highscores.xml"});
    EXPECT_EQ(testing_support::readBytes(dir / "highscores.xml"), "<scores>\r\n\t<best value=\"ten\" />\r\n</scores>\r\n");
    Utility::CreateXmlDocumentInFolder("<Other/>", false, "HIGHSCORES");
    EXPECT_EQ(files(), std::vector<std::string>{"highscores.xml"});  // replaced, no temporary left
    EXPECT_EQ(testing_support::readBytes(dir / "highscores.xml"), "<other />\r\n");
    // An empty name writes nothing, so the count stays at the one file from before.
    Utility::CreateXmlDocumentInFolder("<NoFile/>", false, "");
    EXPECT_EQ(files().size(), 1u);

    std::string error;
    auto doc = engine::XmlDocument::parse("<Keep Case=\"Yes\"/>", error);
    // Passing a parsed document instead of text keeps the case of content and name, adds no .xml,
    // and ends the line with a bare LF.
    Utility::CreateXmlDocumentInFolder(*doc, false, "Exact.Name");
    EXPECT_EQ(testing_support::readBytes(dir / "Exact.Name"), "<Keep Case=\"Yes\" />\n");
}

TEST_F(UtilityXmlTest, ANameThatCouldReachOutsideTheDataFolderIsRefused) {
    // Each name contains a slash, a backslash or two dots in a row. The rule looks at the
    // characters, not at where the path would lead, so x..y is refused too although it would stay
    // in the folder.
    const char* names[] = {"../escape", "sub/file", "a\\b", "..", "x..y", "/etc/passwd"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        Utility::CreateXmlDocumentInFolder("<a/>", false, name);
        std::string error;
        Utility::CreateXmlDocumentInFolder(*engine::XmlDocument::parse("<a/>", error), false, name);
        // One error from each overload: the text and the document form both check the name.
        EXPECT_EQ(log.textsAt(engine::LogLevel::Error).size(), 2u);
        EXPECT_TRUE(log.containsSubstring("a name must not reach outside the data folder"));
    }
    EXPECT_TRUE(files().empty());
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.xml"));
}

TEST_F(UtilityXmlTest, TextThatIsNotXmlWritesNothing) {
    engine::LogCapture log;
    Utility::CreateXmlDocumentInFolder("<open><unclosed></open>", false, "broken");
    EXPECT_TRUE(files().empty());
    EXPECT_TRUE(log.containsSubstring("CreateXmlDocumentInFolder: the text is not XML"));
}

}  // namespace

namespace {

// The game's resources from an asset folder of the test's own, looked up before the game's.
class UtilityResourceTest : public ::testing::Test {
protected:
    testing_support::TempDir assets{"skyrig-resources"};
    // Declared after the directory, so the folder leaves the search path before its files are
    // deleted.
    testing_support::AssetFolderOnPath onPath{assets.path(), testing_support::AssetFolderOnPath::Place::Alone};
    UtilityResourceTest() {
        fs::create_directories(assets.path() / "sprites");
        fs::create_directories(assets.path() / "materials" / "promo");
        // Three pixels by one with four bytes each make the 12 bytes, all 255: opaque white.
        engine::writePng((assets / "sprites/icon.png").string(), {3, 1, std::vector<std::uint8_t>(12, 255)});
        // The file covers three cases at once: a comment line to skip, a texture that exists, and
        // one whose picture does not.
        testing_support::writeBytes(assets / "materials/promo/card.material",
                                    "# the promotion card\nshader = UI/Default\n_MainTex = icon\n_Mask = nothing\n");
        testing_support::writeBytes(assets / "materials/promo/noshader.material", "_MainTex = icon\n");
    }
};

TEST_F(UtilityResourceTest, SpritesAndMaterialsByResourcePath) {
    engine::LogCapture log;
    Skyrig::Sprite icon = Utility::LoadSprite("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 3);
    EXPECT_FALSE(Utility::LoadSprite("absent"));

    const Skyrig::Material made = Utility::CreateMaterial("Unlit/Texture", "icon");
    EXPECT_EQ(made.shader, "Unlit/Texture");
    EXPECT_EQ(made.mainTexture(), icon);
    // A missing picture does not stop the material from being made; it just has no main texture.
    EXPECT_FALSE(Utility::CreateMaterial("Unlit/Texture", "absent").mainTexture());

    auto card = Utility::LoadMaterial("promo/card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->shader, "UI/Default");
    EXPECT_EQ(card->mainTexture(), icon);
    // The slot is kept even though its picture is missing, so finding the key does not mean there
    // is a texture: the value must be checked as well.
    ASSERT_EQ(card->textures.count("_Mask"), 1u);
    EXPECT_FALSE(card->textures.at("_Mask"));
    // The last path would lead back to the card that loads above, so it is refused for its form
    // and not because the file is absent.
    for (const char* none : {"promo/absent", "promo/noshader", "../materials/promo/card"})
        EXPECT_FALSE(Utility::LoadMaterial(none)) << none;

    // Starting from 7 shows that both sizes are overwritten with 0 even when the answer is false.
    int w = 7, h = 7;
    EXPECT_FALSE(Utility::GetImageSize(icon, w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

}  // namespace
