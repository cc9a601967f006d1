/*
 * Keeps a list of unowned object pointers for each name, sorted by creation serial: add appends,
 * as its object is the newest, while rename has to search for the place.
 */
#include "platform/core/name_index.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace engine {

namespace {
const std::vector<SceneObject*> kNone;

bool madeBefore(const SceneObject* a, const SceneObject* b) { return a->creationSerial() < b->creationSerial(); }
}  // namespace

std::vector<SceneObject*>& NameIndex::listOf(const std::string& name) {
    auto it = byName_.find(std::string_view(name));
    if (it == byName_.end()) it = byName_.try_emplace(name).first;
    return it->second;
}

void NameIndex::add(SceneObject& o) { listOf(o.name()).push_back(&o); }

void NameIndex::remove(SceneObject& o, std::string_view name) {
    const auto it = byName_.find(name);
    if (it != byName_.end()) std::erase(it->second, &o);
}

void NameIndex::rename(SceneObject& o, std::string_view oldName) {
    remove(o, oldName);
    std::vector<SceneObject*>& list = listOf(o.name());
    // An object with serial 5 goes between 3 and 8. Having been removed first, it is not listed
    // twice when both names are equal.
    list.insert(std::upper_bound(list.begin(), list.end(), &o, madeBefore), &o);
}

// Later adds, removals and renames change the list behind this reference.
const std::vector<SceneObject*>& NameIndex::named(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? kNone : it->second;
}

}  // namespace engine
