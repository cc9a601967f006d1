/*
 * Runs a timed practice flight in which per-frame code drains a time bar while trigger and
 * collision callbacks add points and seconds or end the flight. Lesson panels go through
 * openLesson, which takes the time hold that backtonormal lets go. Every failure goes through
 * fail, which only starts a delayed reload, so the callbacks keep running until the scene is
 * replaced. Delays are routines that wait first and then open a panel or load a scene.
 */
#include "menus/tutorial_controller.h"

#include <string>

#include "audio/sound_library.h"
#include "game/scene_feedback.h"
#include "game/time_bar_colours.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "progress/progress_keys.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

// The strings are the keys the scene files bind to: a member can be renamed freely, but a changed
// string loses its binding.
void PointIntro::registerType(engine::TypeRegistry& r) {
    // The tutorial flight's controller, on the tutorial's aircraft; its panels' buttons are
    // bound by name in the "Tutorial" scene.
    r.type<PointIntro>("PointIntro")
        .field("score", &PointIntro::score)
        .field("displayScore", &PointIntro::displayScore)
        .field("scoreUI", &PointIntro::scoreUI)
        .field("ScoreU", &PointIntro::ScoreU)
        .field("explosion", &PointIntro::explosion)
        .field("rest", &PointIntro::rest)
        .field("Score2", &PointIntro::Score2)
        .field("timebar", &PointIntro::timebar)
        .field("maxTime", &PointIntro::maxTime)
        .field("timeLeft", &PointIntro::timeLeft)
        .field("test", &PointIntro::test)
        .field("yellow", &PointIntro::yellow)
        .field("red", &PointIntro::red)
        .field("boom", &PointIntro::boom)
        .field("flame", &PointIntro::flame)
        .field("flames", &PointIntro::flames)
        .field("lastTime", &PointIntro::lastTime)
        .field("addtime", &PointIntro::addtime)
        .field("finish", &PointIntro::finish)
        .field("zeroth", &PointIntro::zeroth)
        .field("firstIns", &PointIntro::firstIns)
        .field("secondIns", &PointIntro::secondIns)
        .field("thirdIns", &PointIntro::thirdIns)
        .field("fourthIns", &PointIntro::fourthIns)
        .field("fifthIns", &PointIntro::fifthIns)
        .field("sixthIns", &PointIntro::sixthIns)
        .field("readytoflyy", &PointIntro::readytoflyy)
        .field("seventhIns", &PointIntro::seventhIns)
        .field("enghtIns", &PointIntro::enghtIns)
        .operation("backtonormal", &PointIntro::backtonormal)
        .operation("startready", &PointIntro::startready)
        .operation("EndTuturial", &PointIntro::EndTuturial)
        .operation("Skip", &PointIntro::Skip);
}

namespace {
void activate(const engine::Handle<engine::SceneObject>& o) {
    if (o) o->setActive(true);
}
}  // namespace

void PointIntro::onStart() {
    // A flight starts at full speed, whatever the scene before it left.
    engine::Time::setTimeScale(1.f);
    score = displayScore = 0;
    // The lookup replaces any handle the scene file gave. Without a "Bar" object the handle is
    // null, and the time still drains with no bar drawn.
    engine::SceneObject* bar = engine::Engine::current().find("Bar");
    timebar = bar ? bar->getComponent<engine::Image>() : nullptr;
    finish = false;
    timeLeft = lastTime = maxTime;
    // The bar already drains during this wait: with maxTime at 5, about 4 seconds are left when
    // the opening panel holds the game.
    startRoutine(zerooth(kOpeningWait));
}

void PointIntro::onFrame() {
    // Read as the game's controller reads it, and never written here: the tutorial keeps no best.
    [[maybe_unused]] const int best = read(Highscore);
    showNumber(Score2, displayScore);
    // Draining stops once the value is no longer positive, so the last step can leave it just
    // below zero: 0.010 left minus a 0.016 frame gives -0.006, which the test further down takes
    // as a failure.
    if (timeLeft > 0) {
        timeLeft -= engine::Time::deltaTime();
        // The check avoids dividing by a zero maxTime. With maxTime 5 and 2 seconds left, the fill
        // is 0.4.
        if (timebar) timebar->fillAmount = maxTime > 0 ? timeLeft / maxTime : 0.f;
    }
    if (timebar) colourTimeBar(*timebar, timeLeft, maxTime);
    // Rings and bonuses add time without a limit, and the cut is made here: 4 seconds plus a bonus
    // of 13 gives 17, which comes down to 13.5.
    if (timeLeft > kMaxTimeLeft)
        timeLeft = kMaxTimeLeft;
    else if (timeLeft < 0)
        fail("the time bar ran out");  // every frame while the bar stays empty
}

void PointIntro::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    // Zero stands for no numbered ring and skips the block; the tag tests below run either way.
    if (const int ring = ringNumber(o)) {
        displayScore += kRingPoints;
        showNumber(scoreUI, displayScore);
        play(red);
        playAnimationOf(o);
        timeLeft += addtime;
        openLesson(panelOfRing(ring));
        playSound("Tin");
    }
    if (o.compareTag("obs")) fail("flew into " + o.name());
    if (o.compareTag("bonus")) {
        displayScore += kBonusPoints;
        showNumber(scoreUI, displayScore);
        playAnimationOf(o);
        timeLeft += kBonusSeconds;
        play(yellow);
        play(flame);
        playSound("Tin2");
    }
}

void PointIntro::onCollisionEnter(engine::Collision& collision) {
    if (collision.object && collision.object->compareTag("Finish")) fail("crashed into " + collision.object->name());
}

void PointIntro::backtonormal() {
    engine::Time::setTimeScale(1.f);
    lessonHold_.set(false);
}

// The wait counts game time, so it does not advance while a lesson still holds the game.
void PointIntro::startready() { startRoutine(Ready(kReadyWait)); }

// The load happens at the end of the frame, so the hold is let go and the flag stored before this
// scene goes. Skip takes the same steps.
void PointIntro::EndTuturial() {
    engine::Scenes::load("main");
    backtonormal();
    write(Tut, 1);
}

void PointIntro::Skip() {
    engine::Scenes::load("main");
    backtonormal();
    write(Tut, 1);
}

engine::Routine PointIntro::zerooth(float time) {
    co_await engine::WaitSeconds{time};
    openLesson(zeroth);
}

engine::Routine PointIntro::Ready(float time) {
    co_await engine::WaitSeconds{time};
    openLesson(readytoflyy);
}

engine::Routine PointIntro::Restarting(float time) {
    co_await engine::WaitSeconds{time};
    engine::Scenes::load("Tutorial");
}

int PointIntro::ringNumber(const engine::SceneObject& o) {
    const std::string& tag = o.tag();
    // The length test keeps "Ring10" from being read as ring 1. "Ring3" gives 3, while "Ring0",
    // "Ring9" and a letter in the last place fall outside the range and give 0.
    if (tag.size() != 5 || tag.compare(0, 4, "Ring") != 0) return 0;
    const int n = tag[4] - '0';
    return n >= 1 && n <= kNumberedRings ? n : 0;
}

// The number must be 1 to 8, as ringNumber gives for a numbered ring; nothing is checked here. The
// array holds pointers to the members, so the returned reference stays valid after the array is
// gone. Ring 7 takes index 6, seventhIns.
engine::Handle<engine::SceneObject>& PointIntro::panelOfRing(int number) {
    std::array<engine::Handle<engine::SceneObject>*, kNumberedRings> panels{
        &firstIns, &secondIns, &thirdIns, &fourthIns, &fifthIns, &sixthIns, &seventhIns, &enghtIns};
    return *panels[static_cast<std::size_t>(number - 1)];
}

void PointIntro::openLesson(const engine::Handle<engine::SceneObject>& panel) {
    activate(panel);
    // A scene without the panel has nothing to answer: the flight goes on.
    if (panel) lessonHold_.set(true);
}

void PointIntro::fail(const std::string& why) {
    // The flag silences only repeated log lines; the panel and the restart routine are started on
    // every call.
    if (!failed_) engine::log("Tutorial: " + why + "; it starts over");
    failed_ = true;
    activate(rest);
    startRoutine(Restarting(kRestartWait));
}

}  // namespace Skyrig
