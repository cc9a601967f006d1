// The frame loop (Game Loop pattern with a fixed-step accumulator for physics). Order of one
// frame, which the game relies on:
//
//   1. time: frameCount+1, unscaledDeltaTime = the frame's time, deltaTime = it * timeScale
//      (0 while game time is held, time.h)
//   2. subsystems' beginFrame (input is polled, UI presses delivered before behaviours read)
//   3. physics steps, as many as the accumulated scaled time allows (fixed 0.02 s, capped per
//      frame): each step runs onPhysicsStep of every started behaviour, the physics step,
//      then the contact events gathered in it
//   4. onStart of every active-and-enabled behaviour that has not started (those created
//      during this phase, or later in the frame, start next frame)
//   5. onFrame of every started, active-and-enabled behaviour (none of an object whose
//      destruction is requested)
//   6. timed routines whose wait is over are resumed (the scheduler, scheduler.h)
//   7. delayed and repeating calls that are due fire (the scheduler)
//   8. actions posted to the frame-loop executor run (frame_loop_executor.h: events raised
//      on other threads, such as the ad network's)
//   9. subsystems' lateFrame (completions, audio, drawing)
//  10. destroys requested during the frame are carried out
//  11. a requested scene load is carried out
//
// Lifecycle of a component: onCreate the first time its object is active in the hierarchy,
// then onEnable; onDisable when it or its object stops being active-and-enabled; onDestroy on
// destruction (after onDisable). Deactivating an object ends the routines of the behaviours on
// it and on its active descendants; disabling one behaviour does not.
//
// Editing the tree during a walk is safe: walks go by index over the list as it was when the
// walk began, destroyed slots are nulled and compacted after the frame.
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/kept_storage.h"
#include "platform/core/log.h"

namespace engine {

namespace detail {
std::uint64_t currentFrameNumber() {
    const Engine* e = Engine::currentOrNull();
    return e ? e->time().frameCount : 0;
}
double currentGameTime() {
    const Engine* e = Engine::currentOrNull();
    return e ? e->time().time : 0.0;
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError(concat("routine ended by an exception: ", e.what()));
    } catch (...) {
        logError("routine ended by an unknown exception");
    }
}

Engine::Engine() : scenes_(*this) { activationScratch_.push_back(std::make_unique<ActivationScratch>()); }

Engine::~Engine() {
    // Tear down in reverse: everything left is destroyed with its steps, as at a scene end.
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->parent()) roots.push_back(o.get());
    for (auto* r : roots) destroyTree(*r);
    executor_.clear();
    scheduler_.clear();
    objects_.clear();
}

Engine& Engine::current() {
    Engine* e = Locator<Engine>::current();
    assert(e && "no engine is running");
    return *e;
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    ++objectsCreated_;
    tree_changes::noteShapeChanged();
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    makeRoomForSteadyFrames();
    SceneObject& o = *objects_.back();
    o.creationSerial_ = objectsCreated_;
    names_.add(o);
    o.sceneName_ = buildingScene_.empty() ? scenes_.activeSceneName() : buildingScene_;
    if (parent) o.setParent(parent, false);
    return o;
}

void Engine::requestDestroyTree(SceneObject& o) {
    o.destroyRequested_ = true;
    for (auto& c : o.components_) c->destroyRequested_ = true;
    for (auto* ch : o.children_) requestDestroyTree(*ch);
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyRequested_ || !object.isAlive()) return;
    requestDestroyTree(object);
    tree_changes::noteShapeChanged();
    pendingDestroyObjects_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroyRequested_ || !component.isAlive()) return;
    component.destroyRequested_ = true;
    tree_changes::noteShapeChanged();
    pendingDestroyComponents_.push_back(&component);
}

void Engine::collectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (auto* ch : o.children_) collectSubtree(*ch, out);
}

// Destroys an object and its descendants now: onDisable, then onDestroy, then the memory.
void Engine::destroyTree(SceneObject& o) {
    tree_changes::noteShapeChanged();
    std::vector<SceneObject*> tree;
    collectSubtree(o, tree);
    for (auto* t : tree) {
        t->destroyRequested_ = true;
        for (auto& c : t->components_) c->destroyRequested_ = true;
    }
    for (auto* t : tree)
        for (auto& c : t->components_)
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->onDisable();
            }
    for (auto* t : tree)
        for (auto& c : t->components_)
            if (c->created_) c->onDestroy();
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
        o.parent_ = nullptr;
        o.placementChanged();
    }
    for (auto* t : tree) releaseObject(*t);
}

// A behaviour being destroyed: its routines and delayed calls end, its frame-loop slot empties.
void Engine::forgetBehaviour(Behaviour& b) {
    scheduler_.forget(b);
    if (b.engineIndex_ < behaviours_.size() && behaviours_[b.engineIndex_] == &b) behaviours_[b.engineIndex_] = nullptr;
}

void Engine::releaseObject(SceneObject& o) {
    for (auto& c : o.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) forgetBehaviour(*b);
        c->markDead();
    }
    o.markDead();
    names_.remove(o, o.name_);
    if (o.placementWatched_) o.leaveMoveQueue();
    o.children_.clear();
    listsDirty_ = true;
}

void Engine::destroyImmediate(SceneObject& object) {
    if (!object.isAlive()) return;
    destroyTree(object);
    if (!inFrame_) compactLists();
}

void Engine::destroyImmediate(Component& c) {
    if (!c.isAlive()) return;
    c.destroyRequested_ = true;
    tree_changes::noteShapeChanged();
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
    if (c.created_) c.onDestroy();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) forgetBehaviour(*b);
    c.markDead();
    auto& comps = c.object_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        std::unique_ptr<Component> keep = std::move(*it);
        comps.erase(it);
    }
    listsDirty_ = true;
}

void Engine::finishDestroys() {
    // Destroys may request more destroys (onDestroy of one object destroying another).
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        std::vector<Handle<Component>> compHandles(comps.begin(), comps.end());
        for (auto& h : compHandles)
            if (h) destroyImmediate(*h);
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        std::vector<Handle<SceneObject>> objHandles(objs.begin(), objs.end());
        for (auto& h : objHandles)
            if (h) destroyTree(*h);
    }
    compactLists();
}

void Engine::destroyUnkeptObjects() {
    std::vector<Handle<SceneObject>> roots;
    for (auto& o : objects_)
        if (!o->parent() && !o->keptAcrossLoads_) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (r) destroyTree(*r);
    compactLists();
}

void Engine::compactLists() {
    scheduler_.compact();
    if (!listsDirty_) return;
    listsDirty_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->isAlive(); });
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->engineIndex_ = i;
}

SceneObject* Engine::find(std::string_view name) const {
    for (SceneObject* o : names_.named(name))
        if (isFindable(*o)) return o;
    return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (isFindable(*o) && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    findAllWithTag(tag, out);
    return out;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    out.clear();
    for (auto& o : objects_)
        if (isFindable(*o) && o->tag() == tag) out.push_back(o.get());
}

std::size_t Engine::liveObjectCount() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(),
                                                  [](const auto& o) { return o->isAlive(); }));
}

// ---------------------------------------------------------------- lifecycle

void Engine::componentAttached(Component& c, bool startLifecycle) {
    makeRoomForSteadyFrames();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->engineIndex_ = behaviours_.size();
        behaviours_.push_back(b);
    }
    if (startLifecycle) syncEnabledState(c);
}

void Engine::startLifecycle(Component& c) { syncEnabledState(c); }

// Brings a component's notified state in line with its flags: onCreate on first activity,
// onEnable / onDisable on a change.
void Engine::syncEnabledState(Component& c) {
    if (!c.isAlive() || c.destroyRequested_) return;
    bool active = c.object_->activeInHierarchy();
    if (active && !c.created_) {
        c.created_ = true;
        c.onCreate();
        if (!c.isAlive() || c.destroyRequested_) return;
        active = c.object_->activeInHierarchy();
    }
    bool shouldBeEnabled = active && c.enabled_;
    if (shouldBeEnabled && !c.enableNotified_) {
        c.enableNotified_ = true;
        startsDue_ = true;
        c.onEnable();
    } else if (!shouldBeEnabled && c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
}

void Engine::componentEnabledChanged(Component& c) { syncEnabledState(c); }

// Called as objects and components are made: the lists a steady frame fills (the first
// activation scratch set, tree_changes' lists) get room for every object and component.
void Engine::makeRoomForSteadyFrames() {
    const std::size_t components = Component::liveCount();
    tree_changes::makeRoomFor(objects_.size(), components);
    ActivationScratch& first = *activationScratch_.front();
    makeRoom(first.tree, objects_.size());
    makeRoom(first.components, components);
}

void Engine::hierarchyActiveChanged(SceneObject& root) {
    if (activationDepth_ == activationScratch_.size()) activationScratch_.push_back(std::make_unique<ActivationScratch>());
    ActivationScratch& scratch = *activationScratch_[activationDepth_];
    struct Nested {
        std::size_t& depth;
        ActivationScratch& scratch;
        explicit Nested(std::size_t& d, ActivationScratch& s) : depth(d), scratch(s) { ++depth; }
        ~Nested() {
            scratch.components.clear();
            --depth;
        }
    } nested(activationDepth_, scratch);
    std::vector<SceneObject*>& tree = scratch.tree;
    tree.clear();
    collectSubtree(root, tree);
    std::vector<Handle<Component>>& comps = scratch.components;
    comps.clear();
    for (auto* o : tree)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        if (!h) continue;
        Component& c = *h;
        bool nowActive = c.object_->activeInHierarchy();
        if (!nowActive)
            if (auto* b = dynamic_cast<Behaviour*>(&c)) scheduler_.stopRoutinesOf(*b);
        syncEnabledState(c);
    }
}

// ---------------------------------------------------------------- frame loop

void Engine::addSubsystem(Subsystem& s) {
    subsystems_.push_back(&s);
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
}

void Engine::removeSubsystem(Subsystem& s) { std::erase(subsystems_, &s); }

void Engine::runFrame(float unscaledDeltaTime) {
    const Installed<Engine> running(this);
    inFrame_ = true;
    time_.frameCount++;
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.unscaledTime += unscaledDeltaTime;
    float scale = time_.holds > 0 ? 0.f : std::max(0.f, time_.timeScale);
    time_.deltaTime = unscaledDeltaTime * scale;
    time_.time += time_.deltaTime;

    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->beginFrame();
    runPhysicsSteps();
    runStarts();
    runFrames();
    scheduler_.resumeRoutines();
    scheduler_.fireDueCalls();
    executor_.runPending();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->lateFrame();
    finishDestroys();
    scenes_.finishFrame();
    inFrame_ = false;
    compactLists();
}

void Engine::runPhysicsSteps() {
    time_.physicsAccumulator += time_.deltaTime;
    const float step = time_.fixedDeltaTime;
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    while (time_.physicsAccumulator >= step - 1e-9 && steps < time_.maxPhysicsStepsPerFrame) {
        time_.physicsAccumulator -= step;
        ++steps;
        time_.inPhysicsStep = true;
        time_.deltaTime = step;
        const std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enableNotified_ && !b->destroyRequested_) b->onPhysicsStep();
        }
        for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->physicsStep(step);
        for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->afterPhysicsStep();
        time_.inPhysicsStep = false;
        time_.deltaTime = frameDelta;
    }
    // A frame too long for the cap drops the backlog instead of spiralling.
    if (steps == time_.maxPhysicsStepsPerFrame && time_.physicsAccumulator > step)
        time_.physicsAccumulator = 0.0;
}

// Only a behaviour enabled since the last pass can be one to start (nothing else makes one
// startable), so a frame in which none was enabled skips the walk.
void Engine::runStarts() {
    if (!startsDue_) return;
    startsDue_ = false;  // set again by an enable during the walk (one the walk has passed starts next frame)
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_ && b->enableNotified_ && !b->destroyRequested_) {
            b->started_ = true;
            b->onStart();
        }
    }
}

void Engine::runFrames() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enableNotified_ && !b->destroyRequested_) b->onFrame();
    }
}

// ---------------------------------------------------------------- facades

SceneObject& createObject(std::string name, SceneObject* parent) {
    return Engine::current().createObject(std::move(name), parent);
}
void destroy(SceneObject& object) { Engine::current().destroy(object); }
void destroy(Component& component) { Engine::current().destroy(component); }
SceneObject* findObject(std::string_view name) { return Engine::current().find(name); }
SceneObject* findWithTag(std::string_view tag) { return Engine::current().findWithTag(tag); }

namespace Time {
float deltaTime() { return Engine::current().time().deltaTime; }
float unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
float timeScale() { return Engine::current().time().timeScale; }
void setTimeScale(float scale) { Engine::current().time().timeScale = std::max(0.f, scale); }
double time() { return Engine::current().time().time; }
double unscaledTime() { return Engine::current().time().unscaledTime; }
std::uint64_t frameCount() { return Engine::current().time().frameCount; }
bool held() { return Engine::current().time().holds > 0; }
}  // namespace Time

void TimeHold::set(bool held) {
    if (held == isSet()) return;
    if (held) {
        Engine* engine = Engine::currentOrNull();
        if (!engine) return;
        engine_ = engine;
        ++engine_->time().holds;
        return;
    }
    // The engine held may have gone before its holder (a test's engine ends first): then there
    // is nothing left to release.
    if (Engine::currentOrNull() == engine_) --engine_->time().holds;
    engine_ = nullptr;
}

}  // namespace engine
