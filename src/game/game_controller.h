#pragma once
// The game controller of the main scene. It sits on the player's aircraft (beside Flight, its
// body, GPGSLeaderboard and the start countdown Timer) and turns a flight into a scored game:
// rings and bonuses give points and seconds on a draining time bar; a crash into a "Finish"
// collider or an empty bar ends the game, pays the coins earned (10 a point) and keeps the
// best score. The main scene's buttons call its operations.
//
// The pause holds the game (time.h): nothing moves and the bar does not drain until Resume, or
// until the game ends. A game starts at full speed whatever the scene before it left.
//
// Coins: every payment adds this game's earnings not yet paid to the balance as it is stored
// at that moment, so a payment made meanwhile by someone else (the rewarded video's 200)
// stays, and however often the game-over steps run the game is paid once.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/effects/particle_effect.h"
#include "platform/scene_io/template_ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/progress_keys.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class Point final : public engine::Behaviour {  // final: looked up by type every frame
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    static constexpr float kMaxTimeLeft = 13.5f;  // seconds; the cap applied at every frame's end
    static constexpr int kRingPoints = 1;
    static constexpr int kBonusPoints = 5;
    static constexpr float kBonusSeconds = 13.f;
    static constexpr int kCoinsPerPoint = 10;

    int score = 0;                                   // set to 0 at start; nothing reads it
    int displayScore = 0;                            // points of this game
    engine::Handle<engine::Text> scoreUI;            // in-flight score, rewritten at each ring
    int coins = 0;                                   // earned this game: displayScore x 10
    engine::Handle<engine::Text> coinstext;          // coins, on the game-over screen
    engine::Handle<engine::SceneObject> explosion;   // switched on at a crash
    engine::Handle<engine::SceneObject> Retrymenu;   // the game-over menu
    engine::Handle<engine::SceneObject> moregamesbutton;  // switched on once at game over
    engine::Handle<engine::SceneObject> Joystick;    // hidden at pause and game over
    engine::Handle<engine::SceneObject> Pbutton;     // the pause button, hidden at game over
    engine::Handle<engine::SceneObject> pausePanel;  // dims the game while paused, under the score
    engine::Handle<engine::SceneObject> pausedText;  // says PAUSED, above the aim markers; shown with the dim
    engine::Handle<engine::Text> highscore;          // the best score
    engine::Handle<engine::Text> Score2;             // second score display, every frame
    engine::Handle<engine::SceneObject> ScoreU;      // in-flight score display, hidden at a crash
    engine::Handle<engine::Image> timebar;           // found at start: the image on "Bar"
    float maxTime = 5.f;                             // seconds: full bar and starting time
    float timeLeft = 0.f;                            // seconds
    // Objects with an audio source each: silenced at pause and crash, sounded again at resume.
    engine::Handle<engine::SceneObject> fst, snd, thr, frth, Fifth, sixth;
    engine::Handle<engine::SceneObject> Panel;       // kept for the scene; nothing reads it
    engine::Handle<engine::SceneObject> skyrigcontoller;  // carries the SkyrigController
    int test = 1;                                    // kept for the scene; nothing reads it
    engine::Handle<engine::ParticleEffect> yellow;   // bonus
    engine::Handle<engine::ParticleEffect> red;      // ring
    engine::Handle<engine::ParticleEffect> boom;     // crash
    engine::Handle<engine::ParticleEffect> flame;    // bonus, after yellow
    engine::TemplateRef flames;                      // a copy is left burning at each crash
    float lastTime = 0.f;                            // set to maxTime at start; nothing reads it
    float addtime = 0.f;                             // seconds per ring (the game set-up may set it)
    engine::Handle<engine::SceneObject> plane;       // carries Flight and the body; tipped over at time-out
    engine::Handle<engine::SceneObject> maincanvas;  // the in-flight interface
    int actualcoins = 0;                             // the stored balance when the game started
    int newcointoupdate = 0;                         // the balance last stored (or due) at game over; 0 before
    bool finish = false;                             // the failure event has been sent
    bool button = false;                             // the more-games button has been shown

protected:
    void onStart() override;
    void onFrame() override;

public:
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(engine::Collision& collision) override;

    // Between Pause and Resume (the game held, its sound off).
    bool paused() const { return paused_; }

    // Buttons of the main scene.
    void Pause();
    void Resume();
    void reload();
    void menu();
    void showleaderboard();
    void Buttom();
    void AR350();
    void Fx16();
    void Stark99();
    void Phoenix();
    void mrpapar();

    // Coins of this game on the stored balance so far.
    int paidCoins() const { return paidCoins_; }

private:
    void timeUp();
    void crash();
    void showHighscore(int best);
    void setAudioSourcesEnabled(bool enabled);
    void showPause(bool shown);
    // A game that ends while paused is no longer paused: its game-over menu runs.
    void endPause();
    int dueBalance() const;
    void payCoins();
    void sendFailOnce();
    void showMoreGamesOnce();
    void updateLeaderboard();

    // Coins of this game already added to the stored balance.
    int paidCoins_ = 0;
    // A game over (time-out or crash) has happened, so the retry button may pay.
    bool gameOver_ = false;
    bool paused_ = false;
    engine::TimeHold pauseHold_;
    KeptRead storedBest_{Highscore};  // compared with the score every frame
};

}  // namespace Skyrig
