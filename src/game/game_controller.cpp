#include "game/game_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "audio/sound_library.h"
#include "game/aircraft_flight.h"
#include "game/flight_controller.h"
#include "game/scene_feedback.h"
#include "game/time_bar_colours.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/services/services.h"
#include "platform/services/vibration.h"
#include "progress/progress_keys.h"
#include "services/game_service_ids.h"
#include "services/leaderboard_poster.h"
#include "services/progression_events.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void Point::registerType(engine::TypeRegistry& r) {
    // The game controller; its buttons are bound by name in the main scene.
    r.type<Point>("Point")
        .field("score", &Point::score)
        .field("displayScore", &Point::displayScore)
        .field("scoreUI", &Point::scoreUI)
        .field("coins", &Point::coins)
        .field("coinstext", &Point::coinstext)
        .field("explosion", &Point::explosion)
        .field("Retrymenu", &Point::Retrymenu)
        .field("moregamesbutton", &Point::moregamesbutton)
        .field("Joystick", &Point::Joystick)
        .field("Pbutton", &Point::Pbutton)
        .field("pausePanel", &Point::pausePanel)
        .field("pausedText", &Point::pausedText)
        .field("highscore", &Point::highscore)
        .field("Score2", &Point::Score2)
        .field("ScoreU", &Point::ScoreU)
        .field("timebar", &Point::timebar)
        .field("maxTime", &Point::maxTime)
        .field("timeLeft", &Point::timeLeft)
        .field("fst", &Point::fst)
        .field("snd", &Point::snd)
        .field("thr", &Point::thr)
        .field("frth", &Point::frth)
        .field("Fifth", &Point::Fifth)
        .field("sixth", &Point::sixth)
        .field("Panel", &Point::Panel)
        .field("skyrigcontoller", &Point::skyrigcontoller)
        .field("test", &Point::test)
        .field("yellow", &Point::yellow)
        .field("red", &Point::red)
        .field("boom", &Point::boom)
        .field("flame", &Point::flame)
        .field("flames", &Point::flames)
        .field("lastTime", &Point::lastTime)
        .field("addtime", &Point::addtime)
        .field("plane", &Point::plane)
        .field("maincanvas", &Point::maincanvas)
        .field("actualcoins", &Point::actualcoins)
        .field("newcointoupdate", &Point::newcointoupdate)
        .field("finish", &Point::finish)
        .field("button", &Point::button)
        .operation("Pause", &Point::Pause)
        .operation("Resume", &Point::Resume)
        .operation("reload", &Point::reload)
        .operation("menu", &Point::menu)
        .operation("showleaderboard", &Point::showleaderboard)
        .operation("Buttom", &Point::Buttom)
        .operation("AR350", &Point::AR350)
        .operation("Fx16", &Point::Fx16)
        .operation("Stark99", &Point::Stark99)
        .operation("Phoenix", &Point::Phoenix)
        .operation("mrpapar", &Point::mrpapar);
}

namespace {
// Score and coin sums stop at the ends of the 32-bit range instead of wrapping round: a huge
// balance plus a game's coins must not turn into a negative balance.
int saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int saturatingAdd(int a, int b) { return saturate(std::int64_t{a} + b); }
int saturatingMul(int a, int b) { return saturate(std::int64_t{a} * b); }

void setActive(const engine::Handle<engine::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}
void reportAchievement(const std::string& id) { engine::Services::gameServices().reportProgress(id, 100.0, {}); }
}  // namespace

void Point::onStart() {
    // A retry after a game that ended slowed or paused starts at full speed all the same.
    engine::Time::setTimeScale(1.f);
    coins = score = displayScore = 0;
    showHighscore(read(Highscore));
    engine::SceneObject* bar = engine::Engine::current().find("Bar");
    timebar = bar ? bar->getComponent<engine::Image>() : nullptr;
    if (!timebar) engine::logWarning("Point: no active object named \"Bar\" with an image; no time bar is drawn");
    timeLeft = lastTime = maxTime;
    actualcoins = read(Coins);
    finish = button = false;
}

void Point::onFrame() {
    // The best score is kept as soon as it is passed, not at game over; it is read anew every
    // frame, so nothing else's change of it is overwritten with an older value.
    if (displayScore > storedBest_()) {
        write(Highscore, displayScore);
        showHighscore(displayScore);
    }
    showNumber(Score2, displayScore);

    if (timeLeft > 0) {
        timeLeft -= engine::Time::deltaTime();
        // The image draws a fraction above 1 as full. A bar with no length is full or empty.
        if (timebar) timebar->fillAmount = maxTime > 0 ? timeLeft / maxTime : (timeLeft > 0 ? 1.f : 0.f);
    } else {
        timeUp();  // every frame while the time is out, not once
    }

    if (timebar) colourTimeBar(*timebar, timeLeft, maxTime);
    // Capped only here, so a ring or bonus taken since the last frame may lift it above for a while.
    if (timeLeft > kMaxTimeLeft) timeLeft = kMaxTimeLeft;
    coins = saturatingMul(displayScore, kCoinsPerPoint);
}

void Point::onTriggerEnter(engine::Collider& other) {
    // The ring stays where it is and scores again if entered again; its animation marks it.
    engine::SceneObject& o = other.object();
    if (o.compareTag("Ring")) {
        displayScore = saturatingAdd(displayScore, kRingPoints);
        showNumber(scoreUI, displayScore);
        playAnimationOf(o);
        timeLeft += addtime;
        playSound("Tin");
        play(red);
    }
    if (o.compareTag("bonus")) {
        displayScore = saturatingAdd(displayScore, kBonusPoints);
        showNumber(scoreUI, displayScore);
        playAnimationOf(o);
        timeLeft += kBonusSeconds;
        playSound("Tin2");
        play(yellow);
        play(flame);
    }
}

void Point::onCollisionEnter(engine::Collision& collision) {
    engine::SceneObject* other = collision.object;
    if (other && other->compareTag("Finish")) crash();
}

void Point::Pause() {
    paused_ = true;
    pauseHold_.set(true);
    setAudioSourcesEnabled(false);
    setActive(Joystick, false);
    showPause(true);
}

void Point::Resume() {
    paused_ = false;
    pauseHold_.set(false);
    engine::Time::setTimeScale(1.f);
    setAudioSourcesEnabled(true);
    setActive(Joystick, true);
    showPause(false);
}

void Point::reload() {
    engine::Scenes::load("main");
    updateLeaderboard();
    // Only a game that is over has earned anything; before that there is nothing to pay, and
    // the balance must not be touched.
    if (gameOver_) payCoins();
}

void Point::menu() {
    engine::Scenes::load("Menu");
    engine::Time::setTimeScale(1.f);
    updateLeaderboard();
}

void Point::showleaderboard() {
    // A game that ended by time-out has not posted its score yet; the screen shows it.
    updateLeaderboard();
    engine::Services::gameServices().showLeaderboardUI();
}

void Point::Buttom() { playSound("Button"); }

void Point::AR350() { reportAchievement(GPGSIds::achievement_ar_350_unlocked()); }

void Point::Fx16() { reportAchievement(GPGSIds::achievement_fx16_unlocked()); }

void Point::Stark99() { reportAchievement(GPGSIds::achievement_stark99_unlocked()); }

void Point::Phoenix() { reportAchievement(GPGSIds::achievement_phoenix_unlocked()); }

void Point::mrpapar() { reportAchievement(GPGSIds::achievement_mrpaper_unlocked()); }

void Point::timeUp() {
    gameOver_ = true;
    setActive(Retrymenu, true);
    setActive(Joystick, false);
    setActive(Pbutton, false);
    endPause();
    setActive(maincanvas, false);
    if (plane) {
        // Nose down and let it fall. Flight's own frame step writes the pitch too; whichever
        // runs last this frame is what the next physics step flies.
        if (auto* flight = plane->getComponent<Demo::Flight>()) flight->Pitch(0.9f);
        if (auto* body = plane->getComponent<engine::RigidBody>()) body->setUseGravity(true);
    }
    if (skyrigcontoller)
        if (auto* controller = skyrigcontoller->getComponent<SkyrigController>()) controller->setEnabled(false);
    coins = saturatingMul(displayScore, kCoinsPerPoint);
    showNumber(coinstext, coins);
    payCoins();  // whatever the score
    sendFailOnce();
    showMoreGamesOnce();
}

void Point::crash() {
    engine::log("GameOver");
    setActive(explosion, true);
    playSound("Boom");
    play(boom);
    engine::Vibration::vibrate();
    setActive(Retrymenu, true);
    setActive(Joystick, false);
    setActive(Pbutton, false);
    endPause();
    setActive(maincanvas, false);
    setActive(ScoreU, false);
    if (auto* flight = object().getComponent<Demo::Flight>()) flight->setEnabled(false);
    if (auto* body = object().getComponent<engine::RigidBody>()) body->setUseGravity(true);
    setAudioSourcesEnabled(false);
    updateLeaderboard();
    engine::instantiate(flames, object().position(), object().rotation());
    coins = saturatingMul(displayScore, kCoinsPerPoint);
    showNumber(coinstext, coins);
    gameOver_ = true;
    // A crash without a point pays nothing (and stores nothing).
    if (coins > 1)
        payCoins();
    else
        newcointoupdate = dueBalance();
    sendFailOnce();
    showMoreGamesOnce();
}

void Point::showHighscore(int best) { showNumber(highscore, best); }

void Point::setAudioSourcesEnabled(bool enabled) {
    for (auto* o : {&fst, &snd, &thr, &frth, &Fifth, &sixth}) {
        if (!*o) continue;
        if (auto* source = (*o)->getComponent<engine::AudioSource>()) source->setEnabled(enabled);
    }
}

// The dim lies first in the HUD so the score stays readable over it; the word lies after the
// aim markers so neither covers it. They come and go together.
void Point::showPause(bool shown) {
    setActive(pausePanel, shown);
    setActive(pausedText, shown);
}

void Point::endPause() {
    paused_ = false;
    pauseHold_.set(false);
    showPause(false);
}

int Point::dueBalance() const { return saturatingAdd(read(Coins), coins - paidCoins_); }

void Point::payCoins() {
    // Onto the balance as stored now, not onto actualcoins: a payment made during the game by
    // something else (the rewarded video) is kept, and coins already paid are not paid again.
    newcointoupdate = dueBalance();
    // With the best score of the game: the balance and the score that earned it reach the file
    // together (the best is mostly there already, stored as it was passed).
    writeTogether({{Coins, newcointoupdate}, {Highscore, std::max(read(Highscore), displayScore)}});
    paidCoins_ = coins;
}

void Point::sendFailOnce() {
    if (finish) return;
    sendProgressionFail();
    finish = true;
    engine::log("Failed");
}

void Point::showMoreGamesOnce() {
    if (button) return;
    setActive(moregamesbutton, true);
    button = true;
}

void Point::updateLeaderboard() {
    if (auto* leaderboard = object().getComponent<GPGSLeaderboard>()) leaderboard->UpdateLeaderboard();
}

}  // namespace Skyrig
