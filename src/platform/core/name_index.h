#pragma once
// The live objects by name, so a look-up by name reads the few objects of that name instead of
// walking every object (the game asks for panels by name every frame). Each name's objects are
// kept in creation order, the order of the engine's object list, so the first of them a
// look-up accepts is the one a walk of that list would have found. The engine keeps it up to
// date as objects are made, renamed and released; activity is not tracked here: the look-up
// checks it on the few objects of the name.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

class NameIndex {
public:
    // A new object, made after every object listed so far.
    void add(SceneObject& o);
    // Before the object goes; `name` is the one it is listed under.
    void remove(SceneObject& o, std::string_view name);
    // The object's name is now o.name(); it was listed under `oldName`.
    void rename(SceneObject& o, std::string_view oldName);
    // The objects of that name, oldest first (empty when there are none).
    const std::vector<SceneObject*>& named(std::string_view name) const;

private:
    // The name's list, made empty if the name is new.
    std::vector<SceneObject*>& listOf(const std::string& name);
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // A name's list stays when its last object goes, so a name used again allocates nothing.
    std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> byName_;
};

}  // namespace engine
