/*
 * Finds object members by key, names value kinds for error lines and turns colour values into a
 * Color. Colour conversion tests the text form first, then the array form, and falls back to a
 * default Color, so it returns a result for every kind of value.
 */
#include "platform/scene_io/scene_value.h"

namespace engine {

using Kind = SceneValue::Kind;

SceneValue::SceneValue() = default;
SceneValue::~SceneValue() = default;
SceneValue::SceneValue(const SceneValue&) = default;
SceneValue::SceneValue(SceneValue&&) noexcept = default;
SceneValue& SceneValue::operator=(const SceneValue&) = default;
SceneValue& SceneValue::operator=(SceneValue&&) noexcept = default;

const SceneValue* SceneValue::member(const std::string& key) const {
    // A linear scan in stored order: with duplicate keys the first one wins. The returned pointer
    // refers into the vector, so changing members can leave it dangling.
    for (auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Number: return "a number";
        case Kind::String: return "a text";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool isHexColour(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (hexDigit(s[i]) < 0) return false;
    return true;
}

Color colorFromValue(const SceneValue& v) {
    if (v.kind == Kind::String && isHexColour(v.text)) {
        // The shape test above guarantees valid digits, so hexDigit's -1 never enters the sum.
        // "#ff8000" gives 15*16+15 = 255, 8*16+0 = 128 and 0, with alpha 255 because the text has
        // seven characters.
        auto byte = [&](std::size_t i) { return hexDigit(v.text[i]) * 16 + hexDigit(v.text[i + 1]); };
        return Color::fromBytes(byte(1), byte(3), byte(5), v.text.size() == 9 ? byte(7) : 255);
    }
    if (v.kind == Kind::Array && v.items.size() >= 3)
        return Color(static_cast<float>(v.items[0].number), static_cast<float>(v.items[1].number),
                     static_cast<float>(v.items[2].number),
                     v.items.size() > 3 ? static_cast<float>(v.items[3].number) : 1.f);
    return Color();
}

}  // namespace engine
