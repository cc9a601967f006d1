#include "util/developer_only.h"

#include "platform/core/scene_object.h"
#include "platform/scene_io/type_registry.h"
#include "platform/services/deployment.h"

namespace Skyrig {

void DeveloperOnly::registerType(engine::TypeRegistry& r) { r.type<DeveloperOnly>("DeveloperOnly"); }

bool DeveloperOnly::shown() {
    // find, not get: a deployment without the setting is a players' one, and says nothing of it.
    const auto value = engine::Deployment::settings().find(kSetting);
    return value && *value == "true";
}

void DeveloperOnly::onEnable() {
    if (!shown()) object().setActive(false);
}

}  // namespace Skyrig
