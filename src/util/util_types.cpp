#include "util/util_types.h"

#include "platform/scene_io/type_registry.h"
#include "util/tween_fx.h"

namespace Skyrig {

void registerUtilTypes(engine::TypeRegistry& r) {
    // No fields: a scene places one where effects are started as routines on it.
    r.type<TweenFX>("TweenFX");
}

}  // namespace Skyrig
