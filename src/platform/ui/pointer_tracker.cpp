/*
 * Reduces touches and the left mouse button to one press at a time. While nothing is followed,
 * read() reports a new press and remembers its source as a candidate; follow() adopts it, and
 * later reads track only that source until it ends. The read that reports the end also returns to
 * Source::None, so a new press is noticed from the next read() on.
 */
#include "platform/ui/pointer_tracker.h"

#include "platform/input/input.h"

namespace engine {

PointerFrame PointerTracker::read(const InputSystem& input) {
    PointerFrame f;
    // Forgotten at each read, so calling follow() without a fresh press stops any tracking.
    candidate_ = Source::None;
    switch (source_) {
        case Source::None:
            for (const Touch& t : input.touches())
                if (t.phase == TouchPhase::Began) {
                    f.began = true;
                    f.position = t.position;
                    candidate_ = Source::Touch;
                    candidateFinger_ = t.fingerId;
                    return f;
                }
            // Reached only when no touch began, so the touch wins when both report the same press.
            if (input.mouseButtonDown(0)) {
                f.began = true;
                f.position = input.mousePosition();
                candidate_ = Source::Mouse;
            }
            return f;
        case Source::Touch:
            for (const Touch& t : input.touches())
                if (t.fingerId == fingerId_) {
                    f.position = t.position;
                    if (t.phase == TouchPhase::Ended)
                        f.ended = true;
                    else if (t.phase == TouchPhase::Canceled)
                        f.cancelled = true;
                    else
                        f.held = true;
                    if (!f.held) source_ = Source::None;
                    return f;
                }
            f.cancelled = true;  // the finger is gone without an end: lost
            source_ = Source::None;
            return f;
        case Source::Mouse:
            f.position = input.mousePosition();
            if (input.mouseButton(0)) {
                f.held = true;
            } else {
                // Up this frame (or missed while nothing was read): a release either way.
                f.ended = true;
                source_ = Source::None;
            }
            return f;
    }
    return f;
}

void PointerTracker::follow() {
    source_ = candidate_;
    fingerId_ = candidateFinger_;
}

}  // namespace engine
