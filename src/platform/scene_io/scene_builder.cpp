/*
 * Turns checked descriptions into live objects in passes. createTree makes the tree with its
 * components unstarted and records each component beside its description; finishBuild then applies
 * the field values and, last, starts the lifecycles. A BuildResolver made for a single build maps
 * ids to the new objects, so references inside a template's copy lead to that copy and not to an
 * earlier one. The records point into the descriptions, which must stay in place until the fields
 * are applied.
 */
#include "platform/scene_io/scene_builder.h"

#include <map>

#include "platform/core/engine.h"
#include "platform/scene_io/scene_loader.h"

namespace engine {

namespace {
struct BuildResolver : RefResolver {
    SceneLoader& loader;
    std::map<std::string, SceneObject*> keys;
    explicit BuildResolver(SceneLoader& l) : loader(l) {}
    SceneObject* object(const std::string& key) override {
        auto it = keys.find(key);
        return it == keys.end() ? nullptr : it->second;
    }
    TemplateRef templ(const std::string& name) override { return TemplateRef(loader.templateNamed(name)); }
    BoundCall call(const std::string& key, const std::string& componentType, const std::string& operation) override {
        BoundCall bc;
        bc.componentType = componentType;
        bc.operation = operation;
        const TypeInfo* ti = loader.registry().find(componentType);
        SceneObject* o = object(key);
        if (!ti || !o) return bc;
        // Takes the first component that isInstance accepts; createTree has attached them all by
        // now. If none fits, the call keeps no target and BoundCall::invoke returns false.
        for (auto& c : o->components())
            if (ti->isInstance(*c)) {
                bc.target = Handle<Component>(c.get());
                break;
            }
        auto it = ti->operations.find(operation);
        if (it != ti->operations.end()) bc.invoke_ = it->second;
        return bc;
    }
};

struct Built {
    const ComponentDesc* desc;
    Component* component;
};

SceneObject& createTree(const ObjectDesc& d, SceneObject* parent, BuildResolver& r, std::vector<Built>& built) {
    SceneObject& o = Engine::current().createObject(d.name, parent);
    o.setTag(d.tag);
    o.setLocalPosition(d.position);
    o.setLocalRotation(euler(d.rotation));
    o.setLocalScale(d.scale);
    o.setActive(d.active);
    // emplace keeps the first object of a repeated id. The checker refuses references to such an
    // id, so the choice does not show.
    r.keys.emplace(d.id, &o);
    for (auto& c : d.components) {
        Component& comp = o.attachUnstarted(c.type->create());
        built.push_back({&c, &comp});
    }
    for (auto& ch : d.children) createTree(ch, &o, r, built);
    return o;
}

void finishBuild(std::vector<Built>& built, BuildResolver& r) {
    for (auto& b : built) {
        for (auto& [field, value] : b.desc->fields) field->apply(*b.component, value, r);
    }
    // Starting one component may destroy others, so the handles are all taken before the first
    // start. A component destroyed meanwhile has an empty handle and is skipped, where its raw
    // pointer would dangle.
    std::vector<Handle<Component>> handles;
    for (auto& b : built) handles.emplace_back(b.component);
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (!handles[i]) continue;
        Engine::current().startLifecycle(*handles[i]);
    }
}
}  // namespace

std::vector<SceneObject*> SceneBuilder::build(SceneLoader& loader, const std::vector<ObjectDesc>& roots) {
    BuildResolver r(loader);
    std::vector<Built> built;
    std::vector<SceneObject*> out;
    for (auto& d : roots) out.push_back(&createTree(d, nullptr, r, built));
    for (auto& b : built) b.component->enabled_ = b.desc->enabled;
    finishBuild(built, r);
    return out;
}

SceneObject* SceneBuilder::buildTemplate(SceneLoader& loader, const ObjectTemplate& t, Vec3 position, Quat rotation,
                                        SceneObject* parent) {
    BuildResolver r(loader);
    std::vector<Built> built;
    SceneObject& o = createTree(t.root, nullptr, r, built);
    // The given placement is set after the parent and replaces the root's described position and
    // rotation; the described scale stays.
    if (parent) o.setParent(parent, false);
    o.setPosition(position);
    o.setRotation(rotation);
    for (auto& b : built) b.component->enabled_ = b.desc->enabled;
    // Lifecycle code may destroy the copy; the handle then gives null.
    Handle<SceneObject> h(o);
    finishBuild(built, r);
    return h.get();
}

}  // namespace engine
