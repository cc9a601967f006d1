// Sprites by name: pictures set by the game come first, files under sprites/ in the asset
// folders next; a name with neither is one warning line, however often it is asked for.
#include "platform/render/sprite_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/log.h"
#include "support/asset_folder.h"

namespace {
namespace fs = std::filesystem;

// A single opaque texel whose red value is its identity, so a test can tell from rgba[0] which
// picture it got.
engine::PixelImage picture(std::uint8_t red) { return {1, 1, {red, 0, 0, 255}}; }

class SpriteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        assets_ = fs::temp_directory_path() / ("skyrig_sprites_" + std::to_string(::getpid()));
        fs::create_directories(assets_ / "sprites");
        ASSERT_TRUE(engine::writePng((assets_ / "sprites" / "coin.png").string(), picture(200)));
        onPath_.emplace(assets_, testing_support::AssetFolderOnPath::Place::Alone);
    }
    void TearDown() override {
        // The path entry goes before the folder it names is deleted; the error_code overload keeps
        // a failed delete from throwing.
        onPath_.reset();
        std::error_code ec;
        fs::remove_all(assets_, ec);
    }
    fs::path assets_;
    std::optional<testing_support::AssetFolderOnPath> onPath_;
};

TEST_F(SpriteStoreTest, SetPicturesComeBeforeFilesAndMissingNamesWarnOnce) {
    auto file = engine::Sprites::find("coin");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->rgba[0], 200);
    // Compares the pointers, not the pixels.
    EXPECT_EQ(engine::Sprites::find("coin"), file) << "a file is read once";

    engine::Sprites::set("coin", picture(7));
    auto given = engine::Sprites::find("coin");
    ASSERT_TRUE(given);
    EXPECT_EQ(given->rgba[0], 7);
    engine::Sprites::set("coin", picture(9));
    EXPECT_NE(engine::Sprites::find("coin"), given) << "a new picture is a new pointer, so textures are remade";
    engine::Sprites::remove("coin");
    // Removing the set picture uncovers the file again: red 200, neither 7 nor 9.
    EXPECT_EQ(engine::Sprites::find("coin")->rgba[0], 200);

    engine::LogCapture logs;
    EXPECT_FALSE(engine::Sprites::find("banner"));
    EXPECT_FALSE(engine::Sprites::find("banner"));
    EXPECT_EQ(logs.count("no sprite is called \"banner\"; images that show it are drawn as plain rectangles"), 1u);
    // Joined to sprites/, this name would lead back to the coin.png that exists, so finding
    // nothing means the name itself was refused.
    EXPECT_FALSE(engine::Sprites::find("../sprites/coin")) << "names stay inside the asset folders";
}

}  // namespace
