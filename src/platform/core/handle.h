#pragma once
// Weak handles: references between objects that read as empty once the target is destroyed.
// Every SceneObject and Component owns a Liveness token; a handle shares it, so a handle can
// outlive its target without dangling. "Is it there?" is the handle's bool test.
#include <memory>
#include <type_traits>

namespace engine {

struct Liveness {
    bool alive = true;
};

// Base of everything a handle can point at.
class EngineObject {
public:
    EngineObject() : life_(std::make_shared<Liveness>()) {}
    virtual ~EngineObject() { life_->alive = false; }
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    // False from the moment destruction is carried out (the end of the frame, or at once for
    // the immediate form); a destroy that is only requested leaves it true until then.
    bool isAlive() const { return life_->alive; }
    bool isDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<Liveness>& liveness() const { return life_; }

protected:
    void markDead() { life_->alive = false; }
    bool destroyRequested_ = false;
    friend class Engine;

private:
    std::shared_ptr<Liveness> life_;
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target), life_(target ? target->liveness() : nullptr) {}
    Handle(T& target) : Handle(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace engine
