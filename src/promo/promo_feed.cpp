/*
 * Turns a parsed feed into typed records: the root mapper walks the list and passes each item to
 * the game mapper, which fills its fields through two helpers. A mismatch throws from wherever it
 * is found, so no partly filled result is returned; Utils::mapJson catches the exception and turns
 * it into an error text.
 */
#include "promo/promo_feed.h"

#include <limits>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/net/json_value.h"

namespace Skyrig {

namespace {

using engine::JsonValue;

[[noreturn]] void wrongType(std::string_view key, const JsonValue& v, const char* wanted) {
    throw std::runtime_error(engine::concat("the feed's \"", key, "\" is ", JsonValue::kindName(v.kind), ", not ", wanted));
}

void mapText(const JsonValue& object, std::string_view key, std::string& field) {
    const JsonValue* v = object.find(key);
    if (!v) return;
    if (v->kind != JsonValue::Kind::Text) wrongType(key, *v, "a string");
    field = v->text;
}

void mapInt(const JsonValue& object, std::string_view key, std::int32_t& field) {
    const JsonValue* v = object.find(key);
    if (!v) return;
    // The range is tested before the cast: 2147483648 is one above the largest accepted value and
    // throws here instead of being stored as a negative number.
    if (v->kind != JsonValue::Kind::Integer || v->integer < std::numeric_limits<std::int32_t>::min() ||
        v->integer > std::numeric_limits<std::int32_t>::max())
        wrongType(key, *v, "a 32-bit integer");
    field = static_cast<std::int32_t>(v->integer);
}

}  // namespace

AdsInfo AdsInfo::FromJson(const JsonValue& object) {
    // This rejects a list item that is not an object, so the message names the list's key, not a
    // field.
    if (object.kind != JsonValue::Kind::Object) wrongType("AdsInfo", object, "an array of objects");
    AdsInfo e;
    mapText(object, "GameName", e.GameName);
    mapInt(object, "BubbleWidth", e.BubbleWidth);
    mapInt(object, "BubbleHight", e.BubbleHight);
    mapText(object, "BubbleUrl", e.BubbleUrl);
    mapInt(object, "ImgWidth", e.ImgWidth);
    mapInt(object, "ImgHight", e.ImgHight);
    mapText(object, "ImgUrl", e.ImgUrl);
    mapText(object, "GameUrl", e.GameUrl);
    return e;
}

AdInfoRoot AdInfoRoot::FromJson(const JsonValue& document) {
    if (document.kind != JsonValue::Kind::Object)
        throw std::runtime_error(engine::concat("the feed is ", JsonValue::kindName(document.kind), ", not an object"));
    AdInfoRoot root;
    const JsonValue* list = document.find("AdsInfo");
    if (!list) return root;
    if (list->kind != JsonValue::Kind::Array) wrongType("AdsInfo", *list, "an array of objects");
    root.AdsInfo.reserve(list->items.size());
    // The type is qualified because inside AdInfoRoot the plain name AdsInfo means the member
    // vector.
    for (const JsonValue& item : list->items) root.AdsInfo.push_back(Skyrig::AdsInfo::FromJson(item));
    return root;
}

}  // namespace Skyrig
