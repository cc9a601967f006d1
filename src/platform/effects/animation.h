#pragma once
// A short keyframed change of an object, set in the scene: its local scale, its position (a UI
// element's anchoredPosition), the colour or only the alpha of its Image and Text. Each
// animated channel holds one value per entry of `times`; an empty channel is left alone.
// Values between keys are interpolated linearly; before the first key the first value holds.
// It advances in game time (the global time scale slows it) and, unless it loops, ends on
// exactly its last keyframe.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace engine {

class Animation final : public Behaviour {
public:
    std::string clip;             // the name play(name) answers to
    std::vector<float> times;     // seconds from the start, not decreasing
    std::vector<Vec3> scales;     // local scale
    std::vector<Vec3> positions;  // local position; x, y of anchoredPosition on a UI element
    std::vector<Color> colors;    // colour of the object's Image and Text
    std::vector<float> alphas;    // alpha of the object's Image and Text (after colors)
    // Keys taken relative to the object as it was when play began: positions are added to it,
    // scales, colours and alphas multiply it (so a copy placed anywhere animates in place).
    bool relative = false;
    bool loop = false;
    bool playOnAwake = false;  // plays each time it is enabled

    // Starts the clip from its beginning (again, if it is playing). Keys that are not
    // consistent play nothing and write a warning line.
    void play();
    // Plays the clip of that name: this one's, or another Animation's on the same object;
    // a warning line when there is none.
    void play(std::string_view name);
    // Stops where it is; the object keeps the values of the last frame.
    void stop();
    bool isPlaying() const { return playing_; }
    // How many times play started the clip.
    int playCount() const { return playCount_; }
    // Seconds into the clip, and its length (the last key's time).
    float time() const { return time_; }
    float length() const { return times.empty() ? 0.f : times.back(); }

protected:
    void onEnable() override;
    void onFrame() override;

private:
    bool keysAreConsistent(std::string& problem) const;
    void captureStart();
    void sample(float t);

    bool playing_ = false;
    int playCount_ = 0;
    float time_ = 0.f;
    Vec3 startScale_{1.f};
    Vec3 startPosition_{0.f};
    Color startImageColor_;
    Color startTextColor_;
};

}  // namespace engine
