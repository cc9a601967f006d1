/*
 * Turns JSON text into a JsonValue tree that holds no nlohmann types. parseJson checks size, NUL
 * bytes and bracket depth, in that order and before anything is built, then runs the parser and
 * hands its tree to convert, which copies it node by node. The depth check is what bounds the
 * recursion in convert. Each failure comes back as nothing with a reason in `error`, which a
 * successful parse leaves untouched.
 */
#include "platform/net/json_value.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace engine {

namespace {

// Bracket depth outside strings. Brackets inside strings do not count; a text that is not
// JSON may come out with any depth, which only decides whether the parser sees it.
int deepestNesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so in "a\"[" the escaped quote does
            // not end the string and the bracket stays uncounted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // [[1],[2]] peaks at 2: the first inner bracket closes before the second opens, so
            // siblings share a level.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

JsonValue convert(const nlohmann::ordered_json& j) {
    JsonValue v;
    using T = nlohmann::ordered_json::value_t;
    switch (j.type()) {
    case T::null:
    case T::discarded:
        break;
    case T::boolean:
        v.kind = JsonValue::Kind::Bool;
        v.boolean = j.get<bool>();
        break;
    case T::number_integer:
        v.kind = JsonValue::Kind::Integer;
        v.integer = j.get<std::int64_t>();
        break;
    case T::number_unsigned: {
        // The parser stores integers without a minus sign as unsigned, so a plain 5 comes through
        // here. 9223372036854775807 is the last to stay Integer; larger ones become Real, with a
        // double's precision.
        const auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            v.kind = JsonValue::Kind::Integer;
            v.integer = static_cast<std::int64_t>(u);
        } else {
            v.kind = JsonValue::Kind::Real;
            v.real = static_cast<double>(u);
        }
        break;
    }
    case T::number_float:
        v.kind = JsonValue::Kind::Real;
        v.real = j.get<double>();
        break;
    case T::string:
        v.kind = JsonValue::Kind::Text;
        v.text = j.get<std::string>();
        break;
    case T::binary:
        break;
    case T::array:
        v.kind = JsonValue::Kind::Array;
        v.items.reserve(j.size());
        for (const auto& item : j) v.items.push_back(convert(item));
        break;
    case T::object:
        v.kind = JsonValue::Kind::Object;
        for (auto it = j.begin(); it != j.end(); ++it) v.members.push_back(JsonMember{it.key(), convert(it.value())});
        break;
    }
    return v;
}

}  // namespace

const JsonValue* JsonValue::find(std::string_view key) const {
    // A linear scan. The pointer aims into `members`, so it is good only while this value lives
    // and the list is unchanged.
    for (const JsonMember& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

const char* JsonValue::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Integer: return "an integer";
    case Kind::Real: return "a number";
    case Kind::Text: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
    }
    return "?";
}

std::optional<JsonValue> parseJson(std::string_view text, std::string& error) {
    if (text.size() > kMaxJsonBytes) {
        error = concat("JSON text of ", text.size(), " bytes is over the limit of ", kMaxJsonBytes);
        return std::nullopt;
    }
    // JSON has no place for a raw NUL, and the parser would take one for the end of the text.
    if (text.find('\0') != std::string_view::npos) {
        error = "a NUL byte in a JSON text";
        return std::nullopt;
    }
    // Exactly 64 levels pass and 65 are refused.
    if (deepestNesting(text) > kMaxJsonDepth) {
        error = concat("JSON nested deeper than ", kMaxJsonDepth, " levels");
        return std::nullopt;
    }
    // Objects keep document order (ordered_json), so a mapping sees keys as the feed wrote them.
    try {
        // The handler below also covers numbers too large for a double, such as 1e999, which the
        // parser throws on.
        return convert(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
