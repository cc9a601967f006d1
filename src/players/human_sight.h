#pragma once
// What a person flying the game sees at one moment, and nothing more: the picture the camera
// shows. The rings inside the view that no ground or rock hides, the aircraft, where its nose
// points (the boresight marker) and where the aim points (the aim marker), and for a grid of
// points over the screen how far away the thing shown there is: ground, rock or traffic, or
// nothing out to the far plane or the fog's end (sky). Nothing off the screen, nothing behind the
// ground and nothing beyond the far plane or in the fog is in it, and nothing of the game's insides (no flight model, no
// course data): a person judges distance from the picture, and so does whoever reads a Sight.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class SceneObject;
}

namespace Skyrig {

class SkyrigController;

struct Sight {
    double time = 0;  // unscaled seconds at which the picture was seen
    engine::Vec3 eye{0};
    engine::Vec3 eyeRight{1, 0, 0}, eyeUp{0, 1, 0}, eyeForward{0, 0, 1};
    engine::Vec3 aircraft{0};
    engine::Vec3 nose{0, 0, 1};  // unit: from the aircraft towards the boresight marker
    engine::Vec3 aim{0, 0, 1};   // unit: from the aircraft towards the aim marker
    bool aimShown = false;       // the aim marker is on the screen
    float speed = 0.f;           // metres a second (of the player's time) the picture streams by

    struct Ring {
        engine::Vec3 at{0};
        float radius = 0.f;  // what its size on the screen says, metres
        bool bonus = false;
    };
    std::vector<Ring> rings;

    // cols x rows points over the screen, row 0 at the bottom: the direction from the eye and
    // the distance to the first solid thing shown there (`farthest` where nothing is).
    int cols = 0, rows = 0;
    float farthest = 0.f;
    std::vector<engine::Vec3> direction;
    std::vector<float> depth;
    bool seesSolid(std::size_t cell) const { return depth[cell] < farthest; }
    engine::Vec3 pointAt(std::size_t cell) const { return eye + direction[cell] * depth[cell]; }
};

// Takes Sights from the live game: the main camera's picture, the controller's markers, and the
// physics' ray casts for what each screen point shows.
class HumanEye {
public:
    // The grid of screen points looked along. A rock column 24 m wide still falls on a point of
    // it from more than 500 m away.
    int cols = 48, rows = 27;

    // The picture now, into `out` (its lists keep their storage). False when there is nothing
    // to see: no camera, or no controller with an aircraft and an aim.
    bool look(Sight& out, double time);

private:
    bool findController();
    float depthAlong(engine::Vec3 from, engine::Vec3 dir, float reach) const;
    bool hidden(engine::Vec3 from, engine::Vec3 to) const;

    engine::Handle<SkyrigController> controller_;
    const engine::SceneObject* aircraft_ = nullptr;
    // Where the aircraft was seen lately: the speed is judged over a quarter of a second or so,
    // as the eye does, not from one frame's step (the body moves in physics steps, which do not
    // fall evenly into frames).
    struct Seen {
        double time;
        engine::Vec3 at;
    };
    std::vector<Seen> track_;
    float lastSpeed_ = 0.f;
};

}  // namespace Skyrig
