/*
 * Looks types up by exact name in an ordered map, so typeNames() returns them sorted; the shared
 * registry is constructed on first use.
 */
#include "platform/scene_io/type_registry.h"

namespace engine {

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : types_) out.push_back(n);
    return out;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry r;
    return r;
}

}  // namespace engine
