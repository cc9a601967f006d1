#include "platform/physics/contact_dispatch.h"

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/kept_storage.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

namespace engine {

namespace {

bool bothInWorld(const ContactEvent& e) { return e.a && e.b && e.a->isInWorld() && e.b->isInWorld(); }

// The behaviours that hear about `self`'s contacts: its object's, then its body's object's
// (engines let a body hear about the colliders of its children).
void collectListeners(Collider& self, std::vector<Handle<Behaviour>>& out) {
    out.clear();
    auto collect = [&out](SceneObject& o) {
        for (auto& c : o.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    };
    collect(self.object());
    if (RigidBody* body = self.attachedRigidbody(); body && &body->object() != &self.object())
        collect(body->object());
}

// The lists of listeners are kept from contact to contact, so steady frames allocate none. A
// listener may set off another contact while its own list is being walked: each depth of
// such nesting has a list of its own, taken for the length of one side's telling.
struct ListenerScratch {
    static constexpr std::size_t kReserved = 16;  // behaviours on one contact's side
    std::vector<Handle<Behaviour>> list;
    void prepare() { list.reserve(kReserved); }
    void clear() { list.clear(); }  // no handle outlives the contact
};

// Tells the listeners of `self` about `other`; `normal` points from other towards self.
void tellEach(const ContactEvent& e, bool sideA, Vec3 normal, Vec3 relativeVelocity,
              const std::vector<Handle<Behaviour>>& listeners) {
    for (auto& h : listeners) {
        if (!bothInWorld(e)) return;
        if (!h || !h->isActiveAndEnabled()) continue;
        Collider& other = sideA ? *e.b : *e.a;
        if (e.trigger) {
            h->onTriggerEnter(other);
        } else {
            Collision c;
            c.collider = &other;
            c.object = &other.object();
            c.rigidbody = other.attachedRigidbody();
            c.point = e.point;
            c.normal = normal;
            c.relativeVelocity = relativeVelocity;
            h->onCollisionEnter(c);
        }
    }
}

void tell(const ContactEvent& e, bool sideA, Vec3 normal, Vec3 relativeVelocity) {
    NestedScratch<ListenerScratch> listeners;
    collectListeners(sideA ? *e.a : *e.b, listeners.get().list);
    tellEach(e, sideA, normal, relativeVelocity, listeners.get().list);
}

}  // namespace

void dispatchContact(const ContactEvent& e) {
    if (!bothInWorld(e)) return;
    tell(e, true, e.normalOnB, e.velocityB - e.velocityA);
    if (!bothInWorld(e)) return;
    tell(e, false, -e.normalOnB, e.velocityA - e.velocityB);
}

}  // namespace engine
