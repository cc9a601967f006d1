#pragma once
// The engine: owns every scene object and the scheduler of timed routines and delayed calls,
// and runs the frame loop. One engine is "current" at a time: the one made last that still
// exists, and during runFrame the one running (the game reaches it through facades such as
// Time, Random and the look-ups below); tests create their own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/frame_loop_executor.h"
#include "platform/core/locator.h"
#include "platform/core/name_index.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/scene_object.h"
#include "platform/core/subsystem.h"
#include "platform/core/time.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull() { return Locator<Engine>::current(); }

    // --- Objects ---
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // At once. Not while the object's own steps are running, unless you know why.
    void destroyImmediate(SceneObject& object);
    void destroyImmediate(Component& component);

    // Look-ups: active objects only, in creation order, across every loaded scene.
    static bool isFindable(const SceneObject& o) { return o.activeInHierarchy() && !o.isDestroyRequested(); }
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // The same into `out` (cleared first), so a caller asking every frame reuses its storage.
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    // The first active T for which pred(T&) holds, in creation order.
    template <typename T, typename Pred>
    T* findObjectOfType(Pred pred) const {
        for (auto& o : objects_) {
            if (!isFindable(*o)) continue;
            for (auto& c : o->components())
                if (auto* t = SceneObject::componentCast<T>(c.get()); t && !c->isDestroyRequested() && pred(*t)) return t;
        }
        return nullptr;
    }
    template <typename T>
    T* findObjectOfType() const {
        for (auto& o : objects_) {
            if (!isFindable(*o)) continue;
            if (auto* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!isFindable(*o)) continue;
            for (auto* t : o->getComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // Every live object, active or not.
    const std::vector<std::unique_ptr<SceneObject>>& allObjects() const { return objects_; }
    std::size_t liveObjectCount() const;
    // Objects created since the engine began (a frame that made none made no copies).
    std::uint64_t objectsCreated() const { return objectsCreated_; }

    // --- Frame loop ---
    void runFrame(float unscaledDeltaTime);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RandomSource& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    void addSubsystem(Subsystem& s);
    void removeSubsystem(Subsystem& s);
    template <typename T>
    T* subsystem() const {
        for (auto* s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // While a scene is being built, new objects belong to it.
    void setBuildingScene(std::string name) { buildingScene_ = std::move(name); }
    // Destroys every object not kept across loads, at once (used by scene loads).
    void destroyUnkeptObjects();
    // Starts the lifecycle of a component attached with attachUnstarted.
    void startLifecycle(Component& c);

    // --- Routines and delayed calls (reached through Behaviour) ---
    Scheduler& scheduler() { return scheduler_; }
    std::size_t runningRoutineCount() const { return scheduler_.runningRoutineCount(); }
    // Actions from other threads, run on the frame loop (step 8 of the frame).
    FrameLoopExecutor& executor() { return executor_; }

    // --- Hooks used by SceneObject and Component ---
    void componentAttached(Component& c, bool startLifecycle);
    void hierarchyActiveChanged(SceneObject& root);
    void componentEnabledChanged(Component& c);
    void objectRenamed(SceneObject& o, std::string_view oldName) { names_.rename(o, oldName); }

private:
    void runPhysicsSteps();
    void runStarts();
    void runFrames();
    void finishDestroys();
    void compactLists();
    void syncEnabledState(Component& c);
    void destroyTree(SceneObject& o);
    void collectSubtree(SceneObject& o, std::vector<SceneObject*>& out);
    void requestDestroyTree(SceneObject& o);
    void releaseObject(SceneObject& o);
    void forgetBehaviour(Behaviour& b);

    // Lists an activation change walks, kept for the next one so a steady frame allocates
    // nothing; one set per nested change (an onDisable may deactivate something else). The
    // first set has room for every object and component, made as they are made.
    struct ActivationScratch {
        std::vector<SceneObject*> tree;
        std::vector<Handle<Component>> components;
    };
    void makeRoomForSteadyFrames();
    std::vector<std::unique_ptr<ActivationScratch>> activationScratch_;
    std::size_t activationDepth_ = 0;

    // First, so the engine stays current until the last of its members has gone.
    Installed<Engine> installed_{this};
    TimeState time_;
    RandomSource random_;
    SceneManager scenes_;
    Scheduler scheduler_{time_};
    FrameLoopExecutor executor_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    NameIndex names_;  // the objects of objects_ not yet released, by name
    std::vector<Behaviour*> behaviours_;  // slots are nulled on destruction, compacted per frame
    std::vector<Subsystem*> subsystems_;
    std::vector<SceneObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::string buildingScene_;
    std::uint64_t objectsCreated_ = 0;
    bool listsDirty_ = false;
    bool startsDue_ = false;  // a component was enabled since runStarts last walked the list
    bool inFrame_ = false;
};

// Facades over the current engine, for game code.
SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
void destroy(SceneObject& object);
void destroy(Component& component);
SceneObject* findObject(std::string_view name);
SceneObject* findWithTag(std::string_view tag);
template <typename T>
T* findObjectOfType() {
    return Engine::current().findObjectOfType<T>();
}

}  // namespace engine
