#pragma once
// JSON documents as plain values, for the game's mappings from JSON to its own records (the
// promotion feed). The parser is nlohmann/json, kept inside the net layer; what comes out is a
// tree of this type, in document order.
//
// Hostile documents: nesting deeper than kMaxJsonDepth is refused before parsing (a deep tree
// would cost stack in every walk over it), and so is a text over kMaxJsonBytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonBytes = 1u << 20;

struct JsonMember;

class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;  // Integer: every JSON number without fraction or exponent that fits
    double real = 0;           // Real: every other number
    std::string text;
    std::vector<JsonValue> items;                             // Array
    std::vector<JsonMember> members;  // Object, in document order

    // The first member of that exact (case-sensitive) key, or null; null for a non-object.
    const JsonValue* find(std::string_view key) const;
    static const char* kindName(Kind kind);
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// The document, or nothing with the parser's reason in `error`.
std::optional<JsonValue> parseJson(std::string_view text, std::string& error);

}  // namespace engine
