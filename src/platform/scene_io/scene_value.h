#pragma once
// A value read from a scene or template file, before it is checked against a field.
#include <string>
#include <vector>

namespace engine {

struct SceneMember;

struct SceneValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    bool isInteger = false;
    std::string text;
    std::vector<SceneValue> items;                              // Array
    std::vector<SceneMember> members;                            // Object, in file order

    const SceneValue* member(const std::string& key) const;
};

// One key of an object. A struct of its own (not a std::pair) because a pair needs both of its
// types complete where it is named, and SceneValue is not yet complete inside itself.
struct SceneMember {
    SceneMember(std::string k, SceneValue v) : key(std::move(k)), value(std::move(v)) {}
    std::string key;
    SceneValue value;
};

inline const SceneValue* SceneValue::member(const std::string& key) const {
    for (auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

const char* kindName(SceneValue::Kind k);

}  // namespace engine
