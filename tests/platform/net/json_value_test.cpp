// The JSON parser under the game's mappings: values come out typed and in document order;
// deep nesting is refused before parsing; the JSONTestSuite's y_ files parse, its n_ files are
// refused, and its i_ files may go either way without harm.
#include "platform/net/json_value.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

using engine::JsonValue;

TEST(JsonValue, KeepsTypesAndDocumentOrder) {
    std::string error;
    auto doc = engine::parseJson(R"({"b": 1, "a": [true, null, 2.5, "x"], "big": 18446744073709551615, "b": 2})", error);
    ASSERT_TRUE(doc) << error;
    ASSERT_EQ(doc->kind, JsonValue::Kind::Object);
    // A repeated key keeps its first place and its last value.
    ASSERT_EQ(doc->members.size(), 3u);
    EXPECT_EQ(doc->members[0].key, "b");
    EXPECT_EQ(doc->members[1].key, "a");
    EXPECT_EQ(doc->find("b")->integer, 2);
    const JsonValue& a = *doc->find("a");
    ASSERT_EQ(a.items.size(), 4u);
    EXPECT_EQ(a.items[0].kind, JsonValue::Kind::Bool);
    EXPECT_EQ(a.items[1].kind, JsonValue::Kind::Null);
    EXPECT_EQ(a.items[2].kind, JsonValue::Kind::Real);
    EXPECT_EQ(a.items[3].text, "x");
    EXPECT_EQ(doc->find("big")->kind, JsonValue::Kind::Real);
    EXPECT_EQ(doc->find("B"), nullptr);
    EXPECT_EQ(a.find("x"), nullptr);
}

TEST(JsonValue, RefusesDeepNestingAndOversizedTexts) {
    std::string error;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(engine::parseJson(deep, error));
    EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
    const std::string justDeepEnough = std::string(64, '[') + std::string(64, ']');
    EXPECT_TRUE(engine::parseJson(justDeepEnough, error)) << error;
    const std::string bracketsInAString = "[\"" + std::string(1000, '[') + "\"]";
    EXPECT_TRUE(engine::parseJson(bracketsInAString, error)) << error;
    const std::string big = "\"" + std::string(engine::kMaxJsonBytes, 'x') + "\"";
    EXPECT_FALSE(engine::parseJson(big, error));
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
}

TEST(JsonValue, TheJsonTestSuiteParsesRefusesAndNeverCrashes) {
    const std::filesystem::path suite = std::filesystem::path(SKYRIG_TESTDATA_DIR) / "jsontestsuite" / "test_parsing";
    if (!std::filesystem::is_directory(suite)) GTEST_SKIP() << "no JSONTestSuite at " << suite;
    int counted[3] = {};
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::string error;
        const bool parsed = engine::parseJson(testing_support::readBytes(entry.path()), error).has_value();
        if (name.rfind("y_", 0) == 0) {
            ++counted[0];
            EXPECT_TRUE(parsed) << error;
        } else if (name.rfind("n_", 0) == 0) {
            ++counted[1];
            EXPECT_FALSE(parsed);
            EXPECT_FALSE(error.empty());
        } else if (name.rfind("i_", 0) == 0) {
            ++counted[2];  // either answer is fine; getting here without a crash is the check
        }
    }
    EXPECT_GT(counted[0], 50);
    EXPECT_GT(counted[1], 100);
}

}  // namespace
