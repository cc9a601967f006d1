#pragma once
// A live object of a scene: name, tag, active flag, placement under its parent, children and
// components. Objects are owned by the Engine; others refer to them with Handle<SceneObject>.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/tree_changes.h"

namespace engine {

class SceneObject : public EngineObject {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    // Active flag of this object, and whether it and all its parents are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Creation order: an object made later has a larger number.
    std::uint64_t creationSerial() const { return creationSerial_; }

    // The scene that created the object ("" for objects made by code outside a scene load).
    const std::string& sceneName() const { return sceneName_; }
    // Kept alive when another scene is loaded (applies to the root of the object's tree).
    void keepAcrossLoads();
    bool isKeptAcrossLoads() const;

    // --- Hierarchy ---
    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    SceneObject* findChild(std::string_view name) const;  // direct children first, then deeper
    // Re-parents; keepWorld keeps the world placement, otherwise the local one is kept.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    bool isChildOf(const SceneObject& other) const;

    // --- Placement ---
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        if (p == localPosition_) return;  // the UI's layout puts most rects where they are
        placeLocalPosition(p);
    }
    // Each setter leaves everything as it was when the value is the one already there, to the
    // bit (game code puts many objects every frame where they are), so the world placements
    // worked out below the object stay. setLocalPosition takes an equal value (0 for -0) as the
    // same.
    void setLocalRotation(Quat q) { placeLocalRotation(glm::normalize(q)); }
    void setLocalScale(Vec3 s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        localPlacementChanged();
    }
    Vec3 localEulerAngles() const { return engine::eulerAngles(localRotation_); }
    void setLocalEulerAngles(Vec3 d) { placeLocalRotation(euler(d)); }
    // From now on every change of the local placement is reported to tree_changes (the UI
    // layout watches the objects it places); never undone.
    void watchPlacement() { placementWatched_ = true; }
    bool placementWatched() const { return placementWatched_; }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 worldPosition);
    void setRotation(Quat worldRotation);
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return engine::eulerAngles(rotation()); }
    void setEulerAngles(Vec3 d) { setRotation(euler(d)); }

    Vec3 forward() const { return rotation() * vec::forward; }
    Vec3 right() const { return rotation() * vec::right; }
    Vec3 up() const { return rotation() * vec::up; }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 localDir) const { return rotation() * localDir; }
    Vec3 inverseTransformDirection(Vec3 worldDir) const { return inverse(rotation()) * worldDir; }
    void translate(Vec3 delta, bool worldSpace = false);
    void rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void lookAt(Vec3 worldTarget, Vec3 worldUp = vec::up);

    // --- Components ---
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned), true);
        return ref;
    }
    // Attaches without running onCreate/onEnable; the scene loader calls startLifecycle later.
    Component& attachUnstarted(std::unique_ptr<Component> c) { return attach(std::move(c), false); }

    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->isDestroyRequested()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->isDestroyRequested()) out.push_back(t);
        return out;
    }
    // The component as a T, or null. Look-ups run every frame, so a final T (most engine
    // components) is matched by its type's id, without the cost of a failing dynamic_cast.
    template <typename T>
    static T* componentCast(Component* c) {
        if constexpr (std::is_final_v<T>)
            return c->typeId() == componentTypeId<T>() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    // This object first, then its descendants depth first. Skips inactive objects unless asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && parent_ != nullptr) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_) {
            if (!includeInactive && !ch->activeSelf_) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <typename T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    SceneObject(Engine& engine, std::string name);
    Component& attach(std::unique_ptr<Component> c, bool startLifecycle);
    void refreshActiveInHierarchy(bool parentActive);
    // The local placement or the parent changed: the world placement of this object and of all
    // below it is worked out again when next read.
    void placementChanged();
    // This object's own local placement changed (placementChanged, and the report of a watched
    // object).
    void localPlacementChanged() {
        if (placementWatched_ && !moveQueued_) queueWatchedMove();
        placementChanged();
    }
    template <typename T>
    static bool sameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void placeLocalPosition(Vec3 p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        localPlacementChanged();
    }
    void placeLocalRotation(Quat q) {
        if (sameBits(q, localRotation_)) return;
        localRotation_ = q;
        localPlacementChanged();
    }
    friend const std::vector<SceneObject*>& tree_changes::takeMoved();
    friend void tree_changes::noteToggled(SceneObject&);
    friend std::uint64_t tree_changes::revision();
    void queueWatchedMove();
    void leaveMoveQueue();
    void leaveToggleList();
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto* ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string sceneName_;
    std::uint64_t creationSerial_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossLoads_ = false;
    bool placementWatched_ = false;
    bool moveQueued_ = false;  // in tree_changes' queue of watched objects placed anew
    bool toggleListed_ = false;  // in tree_changes' list of flipped flags
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    // The world placement, worked out from the parents' on first read after a change; the
    // rotation may be worked out alone (rotation()), from the parents' rotations. What is worked
    // out for an object is worked out for its parents first, so an object whose cache is all
    // stale has all-stale caches below it, and marking stops at such a child.
    struct WorldPlacement {
        Mat4 toWorld{1.f};
        Mat4 toLocal{1.f};
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        bool stale = true;          // everything but the rotation may be out of date
        bool rotationStale = true;  // the rotation too; false whenever stale is
        bool toLocalStale = true;
    };
    mutable WorldPlacement world_;
    const WorldPlacement& world() const;
};

}  // namespace engine
