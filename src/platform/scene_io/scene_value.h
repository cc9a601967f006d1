#pragma once
// A value read from a scene or template file, before it is checked against a field.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct SceneValue {
    // Made and copied out of line: `members` holds pairs of this type, complete only after the
    // class (clang 14 with libstdc++ 12 refuses them inline).
    SceneValue();
    ~SceneValue();
    SceneValue(const SceneValue&);
    SceneValue(SceneValue&&) noexcept;
    SceneValue& operator=(const SceneValue&);
    SceneValue& operator=(SceneValue&&) noexcept;

    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    bool isInteger = false;
    std::string text;
    std::vector<SceneValue> items;                              // Array
    std::vector<std::pair<std::string, SceneValue>> members;    // Object

    // The member of that key (Object), or null.
    const SceneValue* member(const std::string& key) const;
};

// "a number", "a text", ...: how error lines name what a file holds.
const char* kindName(SceneValue::Kind k);
// "#rrggbb" or "#rrggbbaa".
bool isHexColour(const std::string& text);
// A colour field's value: [r,g,b] or [r,g,b,a] (0..1) or "#rrggbb[aa]"; anything else is the
// default colour (the checker has turned it away before).
Color colorFromValue(const SceneValue& v);

}  // namespace engine
