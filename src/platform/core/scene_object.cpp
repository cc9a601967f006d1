/*
 * Keeps an object's place in the tree, its active state and its placement. Local placement is the
 * stored truth; world values are a cache that world() fills from the parents on demand and
 * placementChanged() marks stale downwards. World setters convert their value into the parent's
 * space and store it locally, so both views agree. Changes to the tree's shape, active flags or
 * components are also noted in tree_changes, and the engine is told when an object's effective
 * active state flips.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    if (placementWatched_) leaveMoveQueue();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    tree_changes::noteShapeChanged();
    // A root counts as having an active parent. Under an inactive parent the effective flag stays
    // false whichever way activeSelf_ goes, so the engine hears nothing.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool before = activeInHierarchy_;
    refreshActiveInHierarchy(parentActive);
    if (before != activeInHierarchy_) engine_.hierarchyActiveChanged(*this);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto* ch : children_) ch->refreshActiveInHierarchy(activeInHierarchy_);
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void SceneObject::keepAcrossLoads() {
    // As engines do: it is the root of the tree that survives.
    root().keptAcrossLoads_ = true;
}
bool SceneObject::isKeptAcrossLoads() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->keptAcrossLoads_;
}

// Each child's whole subtree is searched before the next child's, so a deep match under the first
// child wins over a shallower one under the second.
SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto* ch : children_)
        if (ch->name_ == name) return ch;
    for (auto* ch : children_)
        if (auto* f = ch->findChild(name)) return f;
    return nullptr;
}

bool SceneObject::isChildOf(const SceneObject& other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent == this || (newParent && newParent->isChildOf(*this))) return;  // no cycles
    // Read while the old parent is still linked; after the switch these would be worked out from
    // the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    tree_changes::noteShapeChanged();
    localPlacementChanged();
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        // Divides axis by axis: a world scale of 6 under a parent scale of 2 gives a local 3. An
        // axis where the parent's scale is 0 cannot be divided, so it takes the world value as is.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
        placementChanged();
    }
    bool before = activeInHierarchy_;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (before != activeInHierarchy_) engine_.hierarchyActiveChanged(*this);
}

void SceneObject::placementChanged() {
    if (world_.stale) return;  // and so is everything below
    world_.stale = true;
    world_.toLocalStale = true;
    for (auto* ch : children_) ch->placementChanged();
}

// Worked out as the parent chain would be walked each time, so a cached read gives exactly the
// value an uncached one would.
const SceneObject::WorldPlacement& SceneObject::world() const {
    if (!world_.stale) return world_;
    const Mat4 local = trs(localPosition_, localRotation_, localScale_);
    // For a parent at x = 10 with scale 2 and no rotation, a child at local x = 1 lands at 10 + 2
    // * 1 = 12. Scale is multiplied per axis, apart from the matrix, so it does not show any skew
    // that rotated, unevenly scaled parents cause.
    if (parent_) {
        const WorldPlacement& up = parent_->world();
        world_.toWorld = up.toWorld * local;
        world_.position = Vec3(up.toWorld * Vec4(localPosition_, 1.f));
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
    } else {
        world_.toWorld = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.stale = false;
    // The inverse is left until worldToLocalMatrix() asks for it, as many reads need only the
    // forward placement.
    world_.toLocalStale = true;
    return world_;
}

Mat4 SceneObject::localToWorldMatrix() const { return world().toWorld; }

Mat4 SceneObject::worldToLocalMatrix() const {
    const WorldPlacement& w = world();
    if (w.toLocalStale) {
        world_.toLocal = glm::inverse(w.toWorld);
        world_.toLocalStale = false;
    }
    return world_.toLocal;
}

Vec3 SceneObject::position() const { return world().position; }

Quat SceneObject::rotation() const { return world().rotation; }

Vec3 SceneObject::lossyScale() const { return world().scale; }

Vec3 SceneObject::transformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.f));
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.f));
}

void SceneObject::setPosition(Vec3 wp) {
    // Undoes the parent's placement: world x = 14 under an unrotated parent at x = 10 with scale 2
    // is stored as local x = 2.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
    localPlacementChanged();
}

void SceneObject::setRotation(Quat wr) {
    // Normalized so that rounding does not build up over repeated turns and stretch the rotation.
    localRotation_ = glm::normalize(parent_ ? inverse(parent_->rotation()) * wr : wr);
    localPlacementChanged();
}

void SceneObject::setPositionAndRotation(Vec3 p, Quat q) {
    // The order is free: each setter converts through the parent alone, not through this object's
    // other values.
    setPosition(p);
    setRotation(q);
}

void SceneObject::translate(Vec3 delta, bool worldSpace) {
    // A local delta is turned by the object's rotation but not scaled, so its length is in world
    // units either way.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void SceneObject::rotate(Vec3 eulerDegrees, bool worldSpace) {
    Quat r = euler(eulerDegrees);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void SceneObject::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 d = worldTarget - position();
    // A target at the object's own position gives no direction to face, so the rotation is kept.
    if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, worldUp));
}

Component& SceneObject::attach(std::unique_ptr<Component> c, bool startLifecycle) {
    c->object_ = this;
    (void)c->typeId();  // registers a new component type while objects are being built
    tree_changes::noteShapeChanged();
    // Taken before the move, which leaves c null. The reference stays good when components_ grows,
    // since only the owning pointers move.
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Comes last, so the component already knows its object and can be found through
    // getComponent() when the engine is told of it.
    engine_.componentAttached(ref, startLifecycle);
    return ref;
}

}  // namespace engine
