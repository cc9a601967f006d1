#pragma once
// A value read from a scene or template file, before it is checked against a field.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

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

// "a number", "a text", ...: how error lines name what a file holds.
const char* kindName(SceneValue::Kind k);
// "#rrggbb" or "#rrggbbaa".
bool isHexColour(const std::string& text);
// A colour field's value: [r,g,b] or [r,g,b,a] (0..1) or "#rrggbb[aa]"; anything else is the
// default colour (the checker has turned it away before).
Color colorFromValue(const SceneValue& v);

}  // namespace engine
