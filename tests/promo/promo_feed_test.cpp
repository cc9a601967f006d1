// The feed's mapping to AdInfoRoot: games in document order with every key copied, defaults
// for missing keys, the misspelled keys exactly as the feed spells them, and documents whose
// values have the wrong type refused as a whole.
#include "promo/promo_feed.h"

#include <gtest/gtest.h>

#include "platform/net/json_value.h"

namespace {

using Skyrig::AdInfoRoot;

// Runs short literal documents through parseJson and then AdInfoRoot::FromJson, with no server,
// scene or routine. The helper here is for documents that must map; the wrong-type test calls both
// steps itself, because it has to tell a document that does not parse from one whose mapping
// throws. Errors are matched by the part of their text that says what was wrong.
AdInfoRoot mapped(const std::string& text) {
    std::string error;
    auto doc = engine::parseJson(text, error);
    EXPECT_TRUE(doc) << error;
    return AdInfoRoot::FromJson(*doc);
}

TEST(AdInfoRoot, MapsEveryKeyInDocumentOrder) {
    // The numbers all differ, so two keys mapped to each other's fields would show. "Extra" and
    // "Other" are unknown keys and must not disturb the rest.
    const AdInfoRoot root = mapped(R"({"AdsInfo": [
        {"GameName": "One", "BubbleWidth": 10, "BubbleHight": 11, "BubbleUrl": "b1", "ImgWidth": 12, "ImgHight": 13,
         "ImgUrl": "i1", "GameUrl": "g1", "Extra": [1, 2]},
        {"GameName": "Two", "BubbleWidth": 20, "BubbleHight": 21, "BubbleUrl": "b2", "ImgWidth": 22, "ImgHight": 23,
         "ImgUrl": "i2", "GameUrl": "g2"}], "Other": true})");
    ASSERT_EQ(root.AdsInfo.size(), 2u);
    const auto& a = root.AdsInfo[0];
    EXPECT_EQ(a.GameName, "One");
    EXPECT_EQ(a.BubbleWidth, 10);
    EXPECT_EQ(a.BubbleHight, 11);
    EXPECT_EQ(a.BubbleUrl, "b1");
    EXPECT_EQ(a.ImgWidth, 12);
    EXPECT_EQ(a.ImgHight, 13);
    EXPECT_EQ(a.ImgUrl, "i1");
    EXPECT_EQ(a.GameUrl, "g1");
    EXPECT_EQ(root.AdsInfo[1].GameName, "Two");
    EXPECT_EQ(root.AdsInfo[1].ImgHight, 23);
}

TEST(AdInfoRoot, MissingAndMisspelledKeysKeepTheDefaults) {
    const AdInfoRoot root = mapped(R"({"AdsInfo": [
        {"GameName": "NoWidth", "BubbleHight": 5},
        {"ImgHeight": 300, "BubbleHeight": 301, "gamename": "lower case", "ImgHight": 7},
        {}]})");
    ASSERT_EQ(root.AdsInfo.size(), 3u);
    EXPECT_EQ(root.AdsInfo[0].BubbleWidth, 128);
    EXPECT_EQ(root.AdsInfo[0].BubbleHight, 5);
    // The record also has "ImgHeight": 300, which must not win over the feed's own spelling.
    EXPECT_EQ(root.AdsInfo[1].ImgHight, 7);
    EXPECT_EQ(root.AdsInfo[1].BubbleHight, 128);  // "BubbleHeight" is not the feed's key
    EXPECT_EQ(root.AdsInfo[1].GameName, "");
    const auto& empty = root.AdsInfo[2];
    EXPECT_EQ(empty.ImgWidth, 128);
    EXPECT_EQ(empty.BubbleUrl, "");
    EXPECT_EQ(empty.GameUrl, "");
    // A missing "AdsInfo" and an empty one both give an empty list, not an error.
    EXPECT_TRUE(mapped(R"({"Games": []})").AdsInfo.empty());
    EXPECT_TRUE(mapped(R"({"AdsInfo": []})").AdsInfo.empty());
}

TEST(AdInfoRoot, WrongValueTypesFailTheMapping) {
    struct Case {
        const char* document;
        const char* errorPart;
    };
    // 4294967296 is 2 to the power 32: cut to 32 bits it would become 0, so it has to be refused
    // and not narrowed. A null is refused too, although the same key left out would keep its
    // default.
    const Case cases[] = {
        {R"([1, 2])", "the feed is an array, not an object"},
        {R"("AdsInfo")", "the feed is a string"},
        {R"({"AdsInfo": {"GameName": "x"}})", "\"AdsInfo\" is an object, not an array"},
        {R"({"AdsInfo": [3]})", "\"AdsInfo\" is an integer"},
        {R"({"AdsInfo": [{"BubbleWidth": "128"}]})", "\"BubbleWidth\" is a string, not a 32-bit integer"},
        {R"({"AdsInfo": [{"ImgWidth": 12.5}]})", "\"ImgWidth\" is a number"},
        {R"({"AdsInfo": [{"ImgHight": 4294967296}]})", "\"ImgHight\" is an integer, not a 32-bit integer"},
        {R"({"AdsInfo": [{"GameName": 5}]})", "\"GameName\" is an integer, not a string"},
        {R"({"AdsInfo": [{"GameUrl": null}]})", "\"GameUrl\" is null"},
        {R"({"AdsInfo": [{"ImgUrl": ["a"]}]})", "\"ImgUrl\" is an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        std::string error;
        auto doc = engine::parseJson(c.document, error);
        ASSERT_TRUE(doc) << error;
        try {
            AdInfoRoot::FromJson(*doc);
            // Reached only when the mapping did not throw; the failure is recorded, not thrown, so
            // the handler below does not swallow it.
            ADD_FAILURE() << "mapped";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.errorPart), std::string::npos) << e.what();
        }
    }
}

}  // namespace
