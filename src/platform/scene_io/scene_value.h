#pragma once
// A value read from a scene or template file, before it is checked against a field.
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct SceneValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    bool isInteger = false;
    std::string text;
    std::vector<SceneValue> items;                              // Array
    std::vector<std::pair<std::string, SceneValue>> members;    // Object

    // The special members are defined below the struct: the vector of pairs may only be
    // destroyed where SceneValue is complete (Clang with libstdc++ insists).
    SceneValue();
    SceneValue(const SceneValue&);
    SceneValue(SceneValue&&) noexcept;
    SceneValue& operator=(const SceneValue&);
    SceneValue& operator=(SceneValue&&) noexcept;
    ~SceneValue();

    const SceneValue* member(const std::string& key) const;
};

inline SceneValue::SceneValue() = default;
inline SceneValue::SceneValue(const SceneValue&) = default;
inline SceneValue::SceneValue(SceneValue&&) noexcept = default;
inline SceneValue& SceneValue::operator=(const SceneValue&) = default;
inline SceneValue& SceneValue::operator=(SceneValue&&) noexcept = default;
inline SceneValue::~SceneValue() = default;

inline const SceneValue* SceneValue::member(const std::string& key) const {
    for (auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

const char* kindName(SceneValue::Kind k);

}  // namespace engine
