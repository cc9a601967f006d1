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

    const SceneValue* member(const std::string& key) const {
        for (auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
};

const char* kindName(SceneValue::Kind k);

}  // namespace engine
