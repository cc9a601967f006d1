#pragma once
// The tutorial's flight controller, the twin of Point that sits on the tutorial's aircraft.
// The eight numbered rings ("Ring1".."Ring8") score like rings, then each opens its
// instruction panel. A crash into "Finish", an "obs" trigger or an empty bar shows the reset
// panel `rest` and loads "Tutorial" again 2 s of game time later; nothing is paid, nothing
// is stored, the best score is never touched. EndTuturial and Skip store "tut" = 1 and go on
// to "main" at full speed.
//
// While a lesson's panel is up (the opening one, a ring's, the ready-to-fly one) game time is
// held: the player reads it and reaches for its button with the pointer, so nothing may drain
// the bar or fly the aircraft into a hill meanwhile. The panel's button (backtonormal, or
// EndTuturial and Skip, which leave the scene) lets go at full speed.
//
// The restart is started again in every frame the bar stays below zero; the first of those
// routines to end asks for the reload, and the reload ends the rest.
#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/effects/particle_effect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class PointIntro : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    static constexpr float kMaxTimeLeft = 13.5f;     // seconds; applied at every frame's end
    static constexpr int kRingPoints = 1;
    static constexpr int kBonusPoints = 5;
    static constexpr float kBonusSeconds = 13.f;
    static constexpr float kOpeningWait = 1.f;       // seconds before the opening panel
    static constexpr float kReadyWait = 1.5f;        // seconds before the ready-to-fly panel
    static constexpr float kRestartWait = 2.f;       // seconds from a failure to the reload
    static constexpr int kNumberedRings = 8;

    int score = 0;                                   // set to 0 at start; nothing reads it
    int displayScore = 0;                            // points of this flight
    engine::Handle<engine::Text> scoreUI;            // rewritten at each scoring ring
    engine::Handle<engine::SceneObject> ScoreU;      // kept for the scene; nothing reads it
    engine::Handle<engine::SceneObject> explosion;   // kept for the scene; nothing reads it
    engine::Handle<engine::SceneObject> rest;        // the reset panel, shown when the flight fails
    engine::Handle<engine::Text> Score2;             // second score display, every frame
    engine::Handle<engine::Image> timebar;           // found at start: the image on "Bar"
    float maxTime = 5.f;                             // seconds: full bar and starting time
    float timeLeft = 0.f;                            // seconds
    int test = 1;                                    // kept for the scene; nothing reads it
    engine::Handle<engine::ParticleEffect> yellow;   // bonus
    engine::Handle<engine::ParticleEffect> red;      // numbered ring
    engine::Handle<engine::ParticleEffect> boom;     // kept for the scene; nothing plays it
    engine::Handle<engine::ParticleEffect> flame;    // bonus, after yellow
    engine::Handle<engine::SceneObject> flames;      // kept for the scene; nothing reads it
    float lastTime = 0.f;                            // set to maxTime at start; nothing reads it
    float addtime = 0.f;                             // seconds each numbered ring adds
    bool finish = false;                             // set to false at start; nothing reads it
    engine::Handle<engine::SceneObject> zeroth;      // the opening panel
    engine::Handle<engine::SceneObject> firstIns, secondIns, thirdIns, fourthIns, fifthIns, sixthIns;
    engine::Handle<engine::SceneObject> readytoflyy;  // the ready-to-fly panel
    engine::Handle<engine::SceneObject> seventhIns, enghtIns;

protected:
    void onStart() override;
    void onFrame() override;

public:
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(engine::Collision& collision) override;

    // Buttons of the tutorial's panels.
    // Lets go of the game (a lesson read) at full speed.
    void backtonormal();
    void startready();
    void EndTuturial();
    void Skip();

    engine::Routine zerooth(float time);
    engine::Routine Ready(float time);
    engine::Routine Restarting(float time);

    // A lesson's panel is up and the game waits for its button.
    bool lessonUp() const { return lessonHold_.isSet(); }

private:
    // 1..8 for a "Ring1".."Ring8" tag, 0 for anything else.
    static int ringNumber(const engine::SceneObject& o);
    engine::Handle<engine::SceneObject>& panelOfRing(int number);
    // Opens a lesson's panel and holds the game until its button.
    void openLesson(const engine::Handle<engine::SceneObject>& panel);
    // Shows the reset panel and starts the reload; the reason is logged once a flight.
    void fail(const std::string& why);

    bool failed_ = false;
    engine::TimeHold lessonHold_;
};

}  // namespace Skyrig
