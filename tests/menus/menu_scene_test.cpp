// The real "Menu" scene, headless, played through the input layer of a phone: taps on its
// buttons move the settings' marks and store them for the next launch (tilt steering is offered
// only where there is a tilt sensor), a locked aircraft cannot be flown, and an aircraft bought
// here flies in "main" with its own thrust and ring time.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/locator.h"
#include "platform/core/process_wide.h"

#include <memory>
#include <string>

#include "game/aircraft_flight.h"
#include "game/game_controller.h"
#include "menu_world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "runs/course.h"
#include "runs/daily_date.h"
#include "support/temp_dir.h"

namespace {

using engine::SceneObject;
using Skyrig::Selectionmnu;

class MenuSceneTest : public ::testing::Test {
protected:
    testing_support::TempDir dir{"skyrig-menu"};
    std::unique_ptr<engine::PrefsStore> store;
    std::optional<engine::Installed<engine::PrefsStore>> storeInstalled;
    engine::RecordingGameServices gameServices;
    engine::RecordingAnalytics analytics;
    engine::ScopedServices services{&analytics, &gameServices};
    engine::LogMute quiet;
    std::unique_ptr<testing_support::TestWorld> w;
    bool tiltSensor = true;  // a phone's

    void SetUp() override { launch(); }
    void TearDown() override {
        w.reset();
        storeInstalled.reset();
    }
    // A launch of the game on the same saved progress: a fresh store read from the file and
    // the menu started anew, the process-long fields as at a start.
    void launch() {
        w.reset();
        storeInstalled.reset();
        store = engine::PrefsStore::open(dir / "prefs.sqlite");
        storeInstalled.emplace(store.get());
        engine::ProcessState::startAfresh();
        w = std::make_unique<testing_support::TestWorld>();
        engine::RawInput idle;
        idle.hasAccelerometer = tiltSensor;
        w->input().setIdle(idle);
        ASSERT_TRUE(w->loadScene("Menu"));
        w->frames(2);
    }
    SceneObject* find(const std::string& name) {
        for (auto& o : w->engine().allObjects())
            if (o->isAlive() && !o->isDestroyRequested() && o->name() == name) return o.get();
        return nullptr;
    }
    bool shown(const std::string& name) { return find(name) && find(name)->activeInHierarchy(); }
    // A finger's tap on the centre of the named element: down one frame, up the next.
    void tap(const std::string& name) {
        SceneObject* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto c = o->getComponent<engine::RectTransform>()->worldCorners();
        engine::Touch t;
        t.position = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        engine::RawInput down, up;
        down.hasAccelerometer = up.hasAccelerometer = tiltSensor;
        down.touches = {t};
        t.phase = engine::TouchPhase::Ended;
        up.touches = {t};
        w->input().push(down);
        w->input().push(up);
        w->frames(3);
    }
};

TEST_F(MenuSceneTest, SettingsTapsMoveTheirMarksAndSurviveARestart) {
    EXPECT_FALSE(shown("SettingMenu"));
    tap("SettingsButton");
    ASSERT_TRUE(shown("SettingMenu"));
    EXPECT_TRUE(shown("MedOn"));
    EXPECT_FALSE(shown("HighOn"));
    struct Case {
        const char* button;
        const char* on;   // the mark it lights
        const char* off;  // the mark it puts out
    };
    const Case cases[] = {{"HighButton", "HighOn", "MedOn"},       {"InvertButton", "InvertON", "Invertoff"},
                          {"TiltButton", "TiltON", "Tiltoff"},     {"SoundOffButton", "UnmuteON", "muteON"}};
    for (const Case& c : cases) {
        tap(c.button);
        EXPECT_TRUE(shown(c.on)) << c.button;
        EXPECT_FALSE(shown(c.off)) << c.button;
    }
    EXPECT_EQ(engine::Prefs::getInt("controls", 0), 200);
    tap("SettingsDone");
    EXPECT_FALSE(shown("SettingMenu"));

    launch();
    tap("SettingsButton");
    for (const Case& c : cases) {
        EXPECT_TRUE(shown(c.on)) << c.button << " after a restart";
        EXPECT_FALSE(shown(c.off)) << c.button << " after a restart";
    }
    EXPECT_EQ(Selectionmnu::ControllerType, 200);
    EXPECT_EQ(Selectionmnu::InvertCtrl, -1);
    EXPECT_EQ(Selectionmnu::TiltCtrl, 1);
    EXPECT_EQ(Selectionmnu::MuteType, 0);
}

TEST_F(MenuSceneTest, WithoutATiltSensorTheSettingsOfferNoSteeringChoice) {
    tiltSensor = false;
    launch();
    tap("SettingsButton");
    ASSERT_TRUE(shown("SettingMenu"));
    for (const char* hidden : {"Row2", "FingerButton", "TiltButton"}) EXPECT_FALSE(shown(hidden)) << hidden;
    for (const char* kept : {"Row0", "Row1", "Row3", "SoundOnButton", "SoundOffButton", "SettingsDone"})
        EXPECT_TRUE(shown(kept)) << kept;
    tap("SoundOffButton");
    EXPECT_EQ(engine::Prefs::getInt("Mute", 1), 0) << "the other settings still work";
}

TEST_F(MenuSceneTest, TheGhostRowStoresItsChoiceAndDailyChoosesTheDaysCourse) {
    tap("SettingsButton");
    EXPECT_TRUE(shown("GhostON"));  // on by default
    EXPECT_FALSE(shown("Ghostoff"));
    tap("GhostOffButton");
    EXPECT_TRUE(shown("Ghostoff"));
    EXPECT_FALSE(shown("GhostON"));
    EXPECT_EQ(engine::Prefs::getInt("ghost", -1), 0);
    tap("SettingsDone");
    launch();
    tap("SettingsButton");
    EXPECT_TRUE(shown("Ghostoff")) << "after a restart";
    tap("GhostOnButton");
    EXPECT_EQ(engine::Prefs::getInt("ghost", -1), 1);
    tap("SettingsDone");

    // DAILY: the day's course for the games that follow, until pressed again.
    auto* hint = find("Hint")->getComponent<engine::Text>();
    const std::string pickOne = hint->text;
    EXPECT_FALSE(shown("DailyON"));
    tap("DailyButton");
    EXPECT_TRUE(shown("DailyON"));
    EXPECT_EQ(hint->text, "Daily course " + Skyrig::DailyDate::today().text());
    EXPECT_EQ(Skyrig::Course::next(5).seed, Skyrig::DailyDate::today().seed());
    tap("DailyButton");
    EXPECT_FALSE(shown("DailyON"));
    EXPECT_EQ(hint->text, pickOne);
    EXPECT_EQ(Skyrig::Course::next(5).seed, 5u);
}

TEST_F(MenuSceneTest, ALockedAircraftCannotBeFlownAndTheMoreGamesButtonHidesUnderPanels) {
    tap("Card3");
    EXPECT_EQ(w->engine().scenes().activeSceneName(), "Menu");
    EXPECT_EQ(Selectionmnu::PlaneType, 0);
    EXPECT_TRUE(shown("MoreGamesButton"));
    tap("InfoButton");
    EXPECT_TRUE(shown("infoMenu"));
    EXPECT_FALSE(shown("MoreGamesButton"));
    tap("InfoDone");
    EXPECT_TRUE(shown("MoreGamesButton"));
}

TEST_F(MenuSceneTest, TheBoughtAircraftFliesWithItsOwnThrustAndRingTime) {
    engine::Prefs::setInt("coins", 1000);
    w->frame();
    tap("Buy2");
    EXPECT_EQ(engine::Prefs::getInt("coins", -1), 100);
    EXPECT_FALSE(shown("Lock2"));
    tap("Card2");
    ASSERT_EQ(w->engine().scenes().activeSceneName(), "main");
    auto* point = w->engine().findObjectOfType<Skyrig::Point>();
    ASSERT_NE(point, nullptr);
    EXPECT_FLOAT_EQ(point->addtime, 5.9f);
    EXPECT_NEAR(point->object().getComponent<Skyrig::Demo::Flight>()->thrust, 1761.f, 5.f);
    EXPECT_TRUE(shown("Model2"));
    for (const char* other : {"Model1", "Model3", "Model4", "Model5", "Model6"}) EXPECT_FALSE(shown(other)) << other;
}

TEST_F(MenuSceneTest, TheKeyboardReachesABuyButtonAndReturnBuys) {
    engine::Prefs::setInt("coins", 950);
    w->frame();
    auto press = [&](engine::Key k) {
        engine::RawInput down, up;
        down.keysHeld = {k};
        w->input().push(down);
        w->input().push(up);
        w->frames(2);
    };
    auto focused = [&] {
        engine::Button* b = w->ui().focusedButton();
        return b ? b->object().name() : std::string();
    };
    // The first focus is the button nearest the top left: the top bar's DAILY, then down to
    // the cards.
    press(engine::Key::RightArrow);
    EXPECT_EQ(focused(), "DailyButton");
    press(engine::Key::DownArrow);
    EXPECT_EQ(focused(), "Buy2");
    press(engine::Key::Return);
    EXPECT_EQ(engine::Prefs::getInt("unlock2", 0), 1);
    EXPECT_EQ(engine::Prefs::getInt("coins", -1), 50);
    // The cover went with its button; the aircraft's own button is now reachable and flies it.
    EXPECT_EQ(focused(), "");
    press(engine::Key::RightArrow);
    press(engine::Key::DownArrow);
    EXPECT_EQ(focused(), "Fly2");
    press(engine::Key::Return);
    w->frame();
    EXPECT_EQ(w->engine().scenes().activeSceneName(), "main");
    EXPECT_EQ(Selectionmnu::PlaneType, 2);
}

}  // namespace
