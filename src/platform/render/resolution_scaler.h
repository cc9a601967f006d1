#pragma once
// How much of the window's pixels the 3D picture is drawn at (its scale on each side, 1 for all
// of them), chosen from the frames' times so that the game holds the display's rate: on a phone
// it is the world's pixels that cost, and a softer picture at the display's rate plays better
// than a sharp one at half of it. The user interface is drawn at the window's own pixels
// whatever the scale, so it stays sharp.
//
// Judged twice a second from the median time of the latest frames (since the last change), so a
// stall (a load, the page coming back) moves nothing:
//   slower than the target by more than a fifth  the scale goes down, by as much as the time
//                                                is over (a picture's cost goes with its
//                                                area), one step at most 0.7
//   at the target for a while                    the scale goes up a step; each time a step up
//                                                is soon undone, the next waits twice as long
//   no faster after a step down                  the picture was not what cost: the step is
//                                                undone and the scale stays put for a while
// The scale never goes under half a 3D pixel to a window point (a CSS pixel in the browser):
// softer than that, the world stops reading. Plain arithmetic, no clock of its own: the window
// feeds it each frame's time.
#include <vector>

namespace engine {

class ResolutionScaler {
public:
    static constexpr float kMinPixelsPerPoint = 0.5f;
    static constexpr float kLowestScale = 0.125f;  // whatever the window's density
    static constexpr double kDefaultTargetSeconds = 1.0 / 60.0;
    static constexpr double kJudgeSeconds = 0.5;          // of frames since the last change
    static constexpr double kFirstRaiseWaitSeconds = 2.0;  // at the target before a step up
    static constexpr double kLongestRaiseWaitSeconds = 16.0;
    static constexpr double kNoHelpHoldSeconds = 10.0;     // after a step down that did not help

    // The lowest scale for a window of `pixelsPerPoint` drawable pixels to a point.
    static float minScaleFor(float pixelsPerPoint);

    explicit ResolutionScaler(float minScale = minScaleFor(1.f), double targetSeconds = kDefaultTargetSeconds);

    // For a window whose density changed; the scale comes up to it if it was under.
    void setMinScale(float minScale);
    // One frame's time, from the start of one frame to the start of the next; answers the
    // scale to draw the next one at.
    float frameTook(double seconds);
    float scale() const { return scale_; }

private:
    void change(float to, bool raised);
    double median() const;

    double target_;
    float minScale_;
    float scale_ = 1.f;
    std::vector<double> times_;  // the latest, since the last change
    double judged_ = 0;          // seconds of those frames not yet judged
    double atTarget_ = 0;        // seconds at the target in a row
    double raiseWait_ = kFirstRaiseWaitSeconds;
    double holdLowering_ = 0;    // seconds left before the next step down may be tried
    bool lastWasRaise_ = false;
    // The step down under trial: the scale and the median before it.
    bool trying_ = false;
    float triedFrom_ = 1.f;
    double medianBefore_ = 0;
};

}  // namespace engine
