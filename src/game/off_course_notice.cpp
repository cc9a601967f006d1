/*
 * Compares the aircraft's position with a height and a half width each frame, and switches the
 * notice when the answer changes.
 */
#include "game/off_course_notice.h"

#include <cmath>

#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void OffCourse::registerType(engine::TypeRegistry& r) {
    r.type<OffCourse>("OffCourse")
        .field("aircraft", &OffCourse::aircraft)
        .field("notice", &OffCourse::notice)
        .field("rimHeight", &OffCourse::rimHeight)
        .field("landHalfWidth", &OffCourse::landHalfWidth);
}

void OffCourse::onStart() {
    if (notice) notice->setActive(false);
}

void OffCourse::onFrame() {
    if (!aircraft) return;
    const engine::Vec3 p = aircraft->position();
    const bool out = p.y > rimHeight || std::abs(p.x) > landHalfWidth;
    // out_ starts false, matching the notice hidden in onStart; exactly on a limit still counts as
    // on course.
    if (out == out_) return;
    out_ = out;
    if (notice) notice->setActive(out);
}

}  // namespace Skyrig
