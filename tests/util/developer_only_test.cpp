// Developers' buttons stay out of a players' game: in the real scenes the ad test screen's
// button (on the information panel) and the game-over menu's AD and BANNER show only where the
// deployment says developer.tools is "true"; the shipped deployment says false, and one that
// does not mention it shows none of them.
#include "util/developer_only.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/services/deployment.h"
#include "support/progress_and_services.h"
#include "support/test_world.h"

namespace developer_only_test {

// Opens the panel and reports which of the named buttons on it show.
std::string shownOn(const char* scene, const char* panel, std::initializer_list<const char*> buttons) {
    testing_support::ProgressAndServices saved;
    engine::LogMute quiet;
    engine::PhysicsWorld physics;
    testing_support::TestWorld w;
    w.engine().addSubsystem(physics);
    EXPECT_TRUE(w.loadScene(scene));
    w.frames(2);
    engine::SceneObject* p = nullptr;
    for (auto& o : w.engine().allObjects())
        if (o->isAlive() && o->name() == panel) p = o.get();
    EXPECT_NE(p, nullptr) << panel;
    std::string shown;
    if (p) {
        p->setActive(true);
        w.frame();
        for (const char* b : buttons)
            if (w.engine().find(b)) shown += std::string(shown.empty() ? "" : " ") + b;
    }
    w.engine().removeSubsystem(physics);
    return shown;
}

TEST(DeveloperOnlyTest, DevelopersButtonsShowOnlyWhereTheDeploymentAsksForThem) {
    const auto shipped = engine::DeploymentSettings::load(std::filesystem::path(SKYRIG_CONFIG_DIR) / "deployment.json");
    struct Case {
        const char* what;
        std::optional<std::string> setting;  // none: the shipped file's
        bool shown;
    } cases[] = {{"the shipped deployment", std::nullopt, false},
                 {"a deployment that says nothing of it", std::string(), false},
                 {"developer.tools=true", std::string("true"), true},
                 {"developer.tools=yes", std::string("yes"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DeploymentSettings settings = shipped;
        if (c.setting) {
            engine::DeploymentSettings bare;
            if (!c.setting->empty()) bare.set(Skyrig::DeveloperOnly::kSetting, *c.setting);
            settings = bare;
        }
        const engine::Installed<engine::DeploymentSettings> installed(&settings);
        EXPECT_EQ(Skyrig::DeveloperOnly::shown(), c.shown);
        EXPECT_EQ(shownOn("Menu", "infoMenu", {"InfoDone", "AdTestButton"}), c.shown ? "InfoDone AdTestButton" : "InfoDone");
        EXPECT_EQ(shownOn("main", "RetryMenu", {"RetryButton", "InterstitialButton", "BannerButton"}),
                  c.shown ? "RetryButton InterstitialButton BannerButton" : "RetryButton");
    }
}

}  // namespace developer_only_test
