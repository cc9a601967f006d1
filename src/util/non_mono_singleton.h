#pragma once
// Base of plain classes with one instance for the whole process, created on first use and
// never released.
template <typename T>
class NonMonoSingleton {
public:
    static T& Instance() {
        if (!_Instance) _Instance = new T();
        return *_Instance;
    }

protected:
    NonMonoSingleton() = default;

private:
    static inline T* _Instance = nullptr;
};
