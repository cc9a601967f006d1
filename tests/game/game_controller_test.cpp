// The game controller on its test scene (assets/scenes/test_point.json): scoring, the time bar,
// the two ways a game ends, and what is stored under "coins" and "Highscore".
#include "game/game_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "controller_game.h"
#include "game/aircraft_flight.h"
#include "game/flight_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/effects/animation.h"
#include "platform/effects/particle_effect.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_game_services.h"
#include "platform/services/services.h"
#include "platform/services/vibration.h"
#include "progress/progress_keys.h"

namespace {

using engine::AnalyticsCall;
using engine::GameServicesCall;
using engine::SceneObject;
using game_test::PointGame;
using Skyrig::Point;

// Expected bar colours, given as bytes. The bar test compares them with EXPECT_EQ, so even a
// one-byte change in a colour the bar shows makes it fail.
constexpr engine::Color kGreen = engine::Color::fromBytes(36, 193, 39, 255);
constexpr engine::Color kOrange = engine::Color::fromBytes(246, 188, 21, 255);
constexpr engine::Color kRed = engine::Color::fromBytes(236, 66, 34, 255);

// Mixing PointGame into the fixture gives each TEST_F here a game of its own, with the scene and
// the recorders as plain members. The tests that loop over cases build a PointGame per case
// instead, so that one case's balance and score do not reach the next.
class PointTest : public ::testing::Test, public PointGame {};

TEST_F(PointTest, AGameStartsFromTheSavedValues) {
    start(250, 17);
    EXPECT_EQ(point->actualcoins, 250);
    EXPECT_EQ(label("BestLabel"), "17");
    EXPECT_EQ(point->timebar.get(), &bar());
    // One frame's drain is already gone when start() returns: the bar begins at 9 and has lost one
    // step, while lastTime still holds the full 9.
    EXPECT_FLOAT_EQ(point->timeLeft, 9.f - w.dt());
    EXPECT_FLOAT_EQ(point->lastTime, 9.f);
    EXPECT_EQ(label("Score2Label"), "0");
    EXPECT_FALSE(byName("RetryMenu").activeSelf());
}

TEST_F(PointTest, ARingGivesAPointAndSecondsAndABonusFiveAndThirteenCappedAtTheNextFrame) {
    start();
    // Setting the time by hand makes the gain exact: 5 plus the ring's 2 is 7, with no drain in
    // between.
    point->timeLeft = 5;
    enter("Ring");
    EXPECT_EQ(point->displayScore, 1);
    EXPECT_EQ(label("ScoreLabel"), "1");
    EXPECT_FLOAT_EQ(point->timeLeft, 7.f);  // addtime 2
    EXPECT_EQ(animationPlays("Ring"), 1);
    EXPECT_EQ(effectPlays("Red"), 1);
    EXPECT_EQ(log.count("Sound: Tin not found!"), 1u);  // asked of the sound library

    point->timeLeft = 10;
    enter("Bonus");
    EXPECT_EQ(point->displayScore, 6);
    EXPECT_EQ(label("ScoreLabel"), "6");
    EXPECT_FLOAT_EQ(point->timeLeft, 23.f);  // above the cap until the next frame step
    EXPECT_EQ(animationPlays("Bonus"), 1);
    EXPECT_EQ(effectPlays("Yellow"), 1);
    EXPECT_EQ(effectPlays("Flame"), 1);
    EXPECT_EQ(log.count("Sound: Tin2 not found!"), 1u);
    // The frame step brings 23 down to the cap of 13.5, one and a half times the 9 the bar starts
    // with. The result is exactly 13.5, so the step's own drain does not show below the cap. The
    // coins then stand at 6 points times 10, while Score2Label shows the points.
    w.frame();
    EXPECT_FLOAT_EQ(point->timeLeft, 13.5f);
    EXPECT_EQ(point->coins, 60);
    EXPECT_EQ(label("Score2Label"), "6");

    enter("Ring");  // nothing is used up: the same ring scores again
    EXPECT_EQ(point->displayScore, 7);
    EXPECT_EQ(animationPlays("Ring"), 2);
}

TEST_F(PointTest, TheBarsColourAndFillFollowTheTimeLeft) {
    start();
    engine::Time::setTimeScale(0.f);  // the bar is tested on exactly the value set
    // The values sit on both sides of each colour change. Green needs more than 4.5, half of 9;
    // orange runs from 4.5 down to 3 with both ends included; below 3 the bar is red. The last
    // case, 12, gives a fill of 12 / 9, about 1.33, and stays green.
    struct Case {
        float timeLeft;
        engine::Color colour;
    } cases[] = {{9.f, kGreen}, {4.51f, kGreen}, {4.5f, kOrange}, {3.5f, kOrange},
                 {3.f, kOrange}, {2.99f, kRed}, {0.5f, kRed}, {12.f, kGreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        point->timeLeft = c.timeLeft;
        w.frame();
        EXPECT_EQ(bar().color, c.colour);
        EXPECT_FLOAT_EQ(bar().fillAmount, c.timeLeft / 9.f);  // above 1 kept; the image draws it full
    }
}

TEST_F(PointTest, TheBestScoreIsStoredAsSoonAsItIsPassed) {
    start(0, 3);
    // Three rings only equal the stored best of 3, so the store and the label keep it. The fourth
    // ring makes 4, and the next frame stores that.
    passRings(3);
    w.frame();
    EXPECT_EQ(Skyrig::read(Skyrig::Highscore), 3);
    EXPECT_EQ(label("BestLabel"), "3");
    enter("Ring");
    w.frame();  // during the flight, not at game over
    EXPECT_EQ(Skyrig::read(Skyrig::Highscore), 4);
    EXPECT_EQ(label("BestLabel"), "4");
    EXPECT_FALSE(byName("RetryMenu").activeSelf());

    Skyrig::write(Skyrig::Highscore, 50);  // a better one stored meanwhile is not overwritten
    // The score goes to 5, above the 4 this game stored itself but below 50. The decision to write
    // must therefore use the store as it is now, not a best remembered from an earlier frame.
    enter("Ring");
    w.frame();
    EXPECT_EQ(Skyrig::read(Skyrig::Highscore), 50);
}

TEST(PointCoins, PaidAtACrash) {
    // A point is worth 10 coins, so three rings turn -40 into -10. In the last case INT_MAX - 5 +
    // 10 would leave the range of int, so the balance stops at INT_MAX, yet the label still shows
    // the 10 earned and not the 5 that fitted.
    struct Case {
        int savedCoins;
        int rings;
        int stored;
        const char* coinsLabel;
    } cases[] = {
        {500, 0, 500, "0"},                 // no point: nothing paid
        {500, 1, 510, "10"},
        {-40, 3, -10, "30"},                // a negative balance is taken as it is
        {INT_MAX - 5, 1, INT_MAX, "10"},    // stops at the top instead of wrapping negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedCoins);
        PointGame g;
        g.start(c.savedCoins);
        g.passRings(c.rings);
        g.crash();
        EXPECT_EQ(g.storedCoins(), c.stored);
        EXPECT_EQ(g.label("CoinsLabel"), c.coinsLabel);
        // This field ends up as the new balance, not the amount earned: 510 in the second case,
        // where the label says 10.
        EXPECT_EQ(g.point->newcointoupdate, c.stored);
    }
}

TEST_F(PointTest, ACrashEndsTheGameAndASecondOneSendsNoSecondFailure) {
    start(100, 7);
    passRings(2);
    w.frame();
    crash();
    EXPECT_TRUE(log.contains("GameOver"));
    EXPECT_TRUE(byName("Explosion").activeSelf());
    EXPECT_TRUE(byName("RetryMenu").activeSelf());
    EXPECT_TRUE(byName("MoreGames").activeSelf());
    for (const char* hidden : {"Joystick", "PauseButton", "MainCanvas", "ScoreDisplay"})
        EXPECT_FALSE(byName(hidden).activeSelf()) << hidden;
    SceneObject& aircraft = byName("Aircraft");
    EXPECT_FALSE(aircraft.getComponent<Skyrig::Demo::Flight>()->enabled());
    EXPECT_TRUE(aircraft.getComponent<engine::RigidBody>()->useGravity);
    EXPECT_FALSE(byName("EngineSound").getComponent<engine::AudioSource>()->enabled());
    EXPECT_FALSE(byName("WindSound").getComponent<engine::AudioSource>()->enabled());
    // Two points at 10 coins each, on top of the 100 the game began with.
    EXPECT_EQ(storedCoins(), 120);
    EXPECT_EQ(failEvents(), 1u);
    EXPECT_EQ(log.count("Failed"), 1u);
    EXPECT_EQ(gameServices.count(GameServicesCall::Op::ReportScore), 1u);  // the best score, 7
    EXPECT_EQ(liveFlames(), 1u);
    EXPECT_EQ(byName("Flames").position(), aircraft.position());

    // The second crash separates what repeats from what happens once. The GameOver line, the boom,
    // the vibration, the flames and the posted score come again; the failure event, its log line
    // and the payment do not.
    w.frame();
    crash();  // the falling aircraft bounces
    EXPECT_EQ(log.count("GameOver"), 2u);
    EXPECT_EQ(effectPlays("Boom"), 2);
    EXPECT_EQ(vibration.count(), 2);
    EXPECT_EQ(log.count("Sound: Boom not found!"), 2u);
    EXPECT_EQ(liveFlames(), 2u);
    EXPECT_EQ(gameServices.count(GameServicesCall::Op::ReportScore), 2u);
    EXPECT_EQ(failEvents(), 1u);
    EXPECT_EQ(log.count("Failed"), 1u);
    EXPECT_EQ(storedCoins(), 120);  // the same game is not paid twice
}

TEST_F(PointTest, OtherCollisionsDoNothing) {
    start(100);
    // With a point already scored, a collision wrongly taken for a crash would also show in the
    // store, as 110.
    passRings(1);
    crash("Ring");
    EXPECT_FALSE(log.contains("GameOver"));
    EXPECT_FALSE(byName("RetryMenu").activeSelf());
    EXPECT_EQ(storedCoins(), 100);
}

TEST_F(PointTest, TimeLeftOfExactlyZeroIsATimeOut) {
    start(500);
    byName("Aircraft").getComponent<Skyrig::Demo::Flight>()->setEnabled(false);  // its own step writes the pitch too
    timeOut();
    EXPECT_FLOAT_EQ(point->timeLeft, 0.f);
    EXPECT_TRUE(byName("RetryMenu").activeSelf());
    EXPECT_TRUE(byName("MoreGames").activeSelf());
    for (const char* hidden : {"Joystick", "PauseButton", "MainCanvas"})
        EXPECT_FALSE(byName(hidden).activeSelf()) << hidden;
    // Unlike a crash, a time-out leaves the score display up.
    EXPECT_TRUE(byName("ScoreDisplay").activeSelf());
    EXPECT_FLOAT_EQ(byName("Aircraft").getComponent<Skyrig::Demo::Flight>()->pitch, 0.9f);
    EXPECT_TRUE(byName("Aircraft").getComponent<engine::RigidBody>()->useGravity);
    EXPECT_FALSE(byName("Controller").getComponent<Skyrig::SkyrigController>()->enabled());
    EXPECT_EQ(storedCoins(), 500);  // no point: the balance as it was
    EXPECT_EQ(label("CoinsLabel"), "0");
    EXPECT_EQ(failEvents(), 1u);
    EXPECT_EQ(log.count("Failed"), 1u);

    w.frames(5);  // the time-out steps run every frame; the failure is sent once
    EXPECT_FLOAT_EQ(point->timeLeft, 0.f);
    EXPECT_EQ(failEvents(), 1u);
    EXPECT_EQ(log.count("Failed"), 1u);
}

TEST_F(PointTest, TheBarStopsAtTheFirstValueAtOrBelowZeroAndARingRevivesIt) {
    start(100);
    // Less than one frame step, which is a sixtieth of a second: 0.01 - 0.0167 leaves about
    // -0.0067. The value is not clamped to zero.
    point->timeLeft = 0.01f;
    w.frame();
    float first = point->timeLeft;
    EXPECT_LT(first, 0.f);
    EXPECT_FALSE(byName("RetryMenu").activeSelf());  // the time-out comes at the next frame
    w.frames(3);
    // An exact comparison is right here: at or below zero the drain no longer runs, so three more
    // frames leave the very same float.
    EXPECT_EQ(point->timeLeft, first);
    EXPECT_TRUE(byName("RetryMenu").activeSelf());
    EXPECT_EQ(storedCoins(), 100);

    enter("Ring");  // the falling aircraft still scores
    // The ring's 2 seconds are added to the negative remainder, giving about 1.99, and this frame
    // takes one step off again.
    w.frame();
    EXPECT_GT(point->timeLeft, 0.f);
    EXPECT_EQ(storedCoins(), 100);  // paid at the next time-out, not while time is left
    // The second time-out pays the one point scored since the first, but sends no second failure:
    // that goes out once per game, not once per time-out.
    point->timeLeft = 0;
    w.frame();
    EXPECT_EQ(storedCoins(), 110);
    EXPECT_EQ(failEvents(), 1u);
}

TEST_F(PointTest, APauseHoldsTheGameUntilResume) {
    start();
    point->timeLeft = 8;
    EXPECT_FALSE(byName("PauseDim").activeSelf());
    EXPECT_FALSE(byName("PausedText").activeSelf());
    point->Pause();
    EXPECT_TRUE(engine::Time::held());
    EXPECT_FALSE(byName("Joystick").activeSelf());
    EXPECT_TRUE(byName("PauseDim").activeSelf());
    EXPECT_TRUE(byName("PausedText").activeSelf());  // its own object, above the aim markers
    EXPECT_FALSE(byName("EngineSound").getComponent<engine::AudioSource>()->enabled());
    w.frames(60);  // a second of real time drains nothing
    EXPECT_FLOAT_EQ(point->timeLeft, 8.f);
    point->Resume();
    EXPECT_FALSE(engine::Time::held());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(byName("Joystick").activeSelf());
    EXPECT_FALSE(byName("PauseDim").activeSelf());
    EXPECT_FALSE(byName("PausedText").activeSelf());
    EXPECT_TRUE(byName("EngineSound").getComponent<engine::AudioSource>()->enabled());
    // Sixty steps of a sixtieth take one second from 8. The tolerance leaves room for rounding
    // over that many float subtractions.
    w.frames(60);
    EXPECT_NEAR(point->timeLeft, 7.f, 1e-4f);
}

TEST(PointPause, AGameThatEndsWhilePausedIsNoLongerPausedOrHeld) {
    for (bool byCrash : {true, false}) {
        SCOPED_TRACE(byCrash ? "crash" : "time-out");
        PointGame g;
        g.start();
        g.point->Pause();
        // The time-out branch also shows that running out of time is noticed while time is held,
        // since the game is still paused at that moment.
        if (byCrash)
            g.crash();
        else
            g.timeOut();
        EXPECT_FALSE(g.byName("PauseDim").activeSelf());
        EXPECT_FALSE(g.byName("PausedText").activeSelf());
        EXPECT_TRUE(g.byName("RetryMenu").activeSelf());
        EXPECT_FALSE(g.point->paused());
        EXPECT_FALSE(engine::Time::held()) << "the game-over menu would stand still";
    }
}

TEST_F(PointTest, RetryNeverStoresZeroOverTheBalance) {
    start(700, 4);
    passRings(2);
    w.frame();
    // Two rings have been passed, yet leaving without a game over pays nothing. The scene load is
    // only pending after the call, so the old scene's state can still be checked.
    point->reload();  // before any game over: nothing earned yet
    EXPECT_EQ(storedCoins(), 700);
    EXPECT_TRUE(w.engine().scenes().isLoadPending());
    EXPECT_EQ(gameServices.count(GameServicesCall::Op::ReportScore), 1u);
}

TEST_F(PointTest, RetryAfterAScorelessCrashLeavesTheBalance) {
    start(700);
    crash();
    EXPECT_EQ(storedCoins(), 700);
    point->reload();
    EXPECT_EQ(storedCoins(), 700);
}

TEST_F(PointTest, RetryAfterATimeOutPaysTheGameOnce) {
    start(700);
    passRings(2);
    timeOut();
    EXPECT_EQ(storedCoins(), 720);
    // The time-out has already paid the 20 coins; paying them again here would give 740.
    point->reload();
    EXPECT_EQ(storedCoins(), 720);
    EXPECT_EQ(point->newcointoupdate, 720);
}

TEST_F(PointTest, APaymentMadeDuringTheGameIsKept) {
    // The rewarded video adds 200 to the stored balance, before or after the game is over.
    start(100);
    passRings(3);
    pay(200);
    // The payout builds on the balance stored now: 100 + 200 + 30. Adding the 30 to the 100 read
    // at the start would store 130 and lose the video's coins.
    timeOut();
    EXPECT_EQ(storedCoins(), 330);
    pay(200);
    // Writing the earlier 330 back in any of these frames would wipe out the second 200.
    w.frames(5);  // the time-out steps keep storing
    EXPECT_EQ(storedCoins(), 530);
    point->reload();
    EXPECT_EQ(storedCoins(), 530);
}

TEST_F(PointTest, APaymentBetweenTwoCrashesIsKept) {
    start(100);
    passRings(3);
    crash();
    EXPECT_EQ(storedCoins(), 130);
    pay(200);
    // The game has earned 30 coins and all 30 are paid, so this crash adds nothing to 130 + 200.
    crash();
    EXPECT_EQ(storedCoins(), 330);
    // Four points are worth 40 coins, of which 30 are paid, so the next crash adds the 10 still
    // owed.
    enter("Ring");  // and a point scored while falling is paid on top
    w.frame();
    crash();
    EXPECT_EQ(storedCoins(), 340);
    point->reload();
    EXPECT_EQ(storedCoins(), 340);
}

TEST_F(PointTest, MenuGoesBackAtFullSpeedWithoutStoringCoins) {
    start(100, 9);
    passRings(3);
    crash();
    pay(200);
    // Pausing first means the menu is left from a stopped game, the case in which a wrong speed
    // could be carried into the next scene.
    point->Pause();
    point->menu();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(w.engine().scenes().isLoadPending());
    EXPECT_EQ(storedCoins(), 330);
    EXPECT_EQ(gameServices.count(GameServicesCall::Op::ReportScore), 2u);  // the crash's and the menu's
}

TEST_F(PointTest, TheLeaderboardButtonPostsTheBestBeforeItOpensTheScreen) {
    // A time-out posts nothing itself; the screen must still show this game's score.
    start(0, 2);
    // Five rings beat the stored best of 2, so 5 is the score expected in the post.
    passRings(5);
    w.frame();
    timeOut();
    EXPECT_EQ(gameServices.count(GameServicesCall::Op::ReportScore), 0u);
    point->showleaderboard();
    auto posts = gameServices.callsOf(GameServicesCall::Op::ReportScore);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].score, 5);
    EXPECT_EQ(gameServices.count(GameServicesCall::Op::ShowLeaderboardUI), 1u);
    const auto& calls = gameServices.calls();
    // The size is asserted first because calls.size() - 2 is unsigned: with fewer than two calls
    // it would wrap round to a huge index.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].op, GameServicesCall::Op::ReportScore);  // posted first
    EXPECT_EQ(calls.back().op, GameServicesCall::Op::ShowLeaderboardUI);
}

TEST_F(PointTest, AchievementButtonsReportFullProgress) {
    start();
    point->AR350();
    point->Fx16();
    point->Stark99();
    point->Phoenix();
    point->mrpapar();
    // Opening the leaderboard must add no progress report of its own: five achievement buttons,
    // five reports.
    point->showleaderboard();
    auto reports = gameServices.callsOf(GameServicesCall::Op::ReportProgress);
    ASSERT_EQ(reports.size(), 5u);
    for (auto& r : reports) {
        EXPECT_DOUBLE_EQ(r.progress, 100.0);
        EXPECT_FALSE(r.hasCallback);
        EXPECT_FALSE(r.id.empty());
    }
    EXPECT_NE(reports[0].id, reports[1].id);
    EXPECT_EQ(gameServices.count(GameServicesCall::Op::ShowLeaderboardUI), 1u);
}

// Through the physics world: the ring's trigger and the ground's collider reach Point.
TEST(PointInPhysics, ARingTriggerScoresAndTheGroundEndsTheGame) {
    // The store, the services, the vibration and the log are declared outside the inner block, so
    // they outlive the world. Whatever the scene does while it is torn down still finds them in
    // place.
    auto store = engine::PrefsStore::inMemory();
    const engine::Installed<engine::PrefsStore> storeInstalled(store.get());
    engine::RecordingAnalytics analytics;
    engine::ScopedServices services{&analytics, nullptr};
    engine::RecordingVibration vibration;
    const engine::Installed<engine::VibrationBackend> vibrationInstalled(&vibration);
    engine::LogCapture log;
    {
        // Declared before the world, so destroyed after it. It is also taken out of the engine at
        // the end of the block, while both still exist.
        engine::PhysicsWorld physics;
        testing_support::TestWorld w;
        w.engine().addSubsystem(physics);
        ASSERT_TRUE(w.loadScene("test_point"));
        SceneObject* aircraft = w.engine().find("Aircraft");
        aircraft->getComponent<Skyrig::Demo::Flight>()->setEnabled(false);  // no thrust: placed by hand
        Point* point = aircraft->getComponent<Point>();
        w.frames(2);
        aircraft->setPosition(w.engine().find("Ring")->position());
        // Two frames let the overlap be found and passed on to Point. The score expected is
        // exactly 1, so staying at the ring must not score again in the second frame.
        w.frames(2);
        EXPECT_EQ(point->displayScore, 1);
        aircraft->setPosition({0, -4.6f, 0});  // into the ground
        w.frames(2);
        EXPECT_TRUE(log.contains("GameOver"));
        // The in-memory store starts without a balance, so the single point's 10 coins are all
        // there is.
        EXPECT_EQ(Skyrig::read(Skyrig::Coins), 10);
        w.engine().removeSubsystem(physics);
    }
}

}  // namespace
