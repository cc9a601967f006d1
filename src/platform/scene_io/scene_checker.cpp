/*
 * Turns a file's text into object descriptions, or into an error line and nothing. The text is
 * parsed to JSON, copied into SceneValue trees and walked by a Checker, which tests keys and
 * values while it fills the descriptions. References to objects wait in a list, since a target may
 * stand later in the file; once the objects are read, indexKeys collects the ids and resolveRefs
 * settles the list. Template fields do not wait: they load their file at once through the loader,
 * which comes back here with a new Checker. Faults throw LoadError, which checkSceneText catches
 * and logs.
 */
#include "platform/scene_io/scene_checker.h"

#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene_io/scene_loader.h"

namespace engine {

using json = nlohmann::json;
using Kind = SceneValue::Kind;

namespace {
struct LoadError {
    std::string text;
};

// A reference found while reading, kept until the ids of the whole file are known. `type` points
// at the field's type, or at the element type for an item of an array; callType and operation are
// filled for a Call alone.
struct PendingRef {
    std::string objectName;
    std::string field;
    std::string key;
    const FieldType* type;  // ObjectRef, ComponentRef or Call
    const TypeInfo* callType = nullptr;
    std::string operation;
};

// Copies a JSON value with its contents, recursively; the depth limit in checkSceneText bounds the
// recursion. Members arrive in the sorted key order of nlohmann::json, not in the file's order, so
// a component's fields are checked and applied in that order too.
SceneValue toValue(const json& j) {
    SceneValue v;
    switch (j.type()) {
        case json::value_t::boolean: v.kind = Kind::Bool; v.boolean = j.get<bool>(); break;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            v.kind = Kind::Number; v.number = j.get<double>(); v.isInteger = true; break;
        case json::value_t::number_float: {
            // No cast to an integer type here: 1e19 does not fit one. The field's range decides.
            v.kind = Kind::Number; v.number = j.get<double>();
            // A whole number written with a fraction or exponent counts as an integer: 3.0 and 2e3
            // do, 3.5 does not.
            v.isInteger = std::isfinite(v.number) && std::trunc(v.number) == v.number;
            break;
        }
        case json::value_t::string: v.kind = Kind::String; v.text = j.get<std::string>(); break;
        case json::value_t::array:
            v.kind = Kind::Array;
            for (auto& e : j) v.items.push_back(toValue(e));
            break;
        case json::value_t::object:
            v.kind = Kind::Object;
            for (auto it = j.begin(); it != j.end(); ++it) v.members.emplace_back(it.key(), toValue(it.value()));
            break;
        default: break;
    }
    return v;
}

// A number as an error line shows it: whole numbers in full, others in the shortest form.
std::string numberText(double n) {
    // Below 1e15 a whole double is exact and fits a long long, so 5000 shows as "5000". Other
    // numbers get six significant digits: 0.25 stays "0.25", 1234567.5 becomes "1.23457e+06".
    if (std::isfinite(n) && std::trunc(n) == n && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    char out[32];
    std::snprintf(out, sizeof out, "%g", n);
    return out;
}

// Both ends are included; NaN and the infinities fail whatever the range.
bool inRange(double n, FieldRange r) { return std::isfinite(n) && n >= r.lowest && n <= r.highest; }

// The state of one file's check. keys maps an id to all the objects that carry it, so a repeated
// id is accepted until a field refers to it. Each file has its own Checker, so a template's ids do
// not mix with those of the scene that names it.
struct Checker {
    SceneLoader& loader;
    std::string file;
    std::vector<PendingRef> refs;
    std::map<std::string, std::vector<const ObjectDesc*>> keys;

    // Does not return, so the code after a failed test may rely on the tested condition, such as a
    // member being present.
    [[noreturn]] void fail(const std::string& objectName, const std::string& what) {
        throw LoadError{concat("scene file \"", file, "\": object \"", objectName, "\": ", what)};
    }

    // The length must match exactly: for n = 3 both [1, 2] and [1, 2, "3"] fail.
    static bool isNumberArray(const SceneValue& v, std::size_t n) {
        if (v.kind != Kind::Array || v.items.size() != n) return false;
        for (auto& i : v.items)
            if (i.kind != Kind::Number) return false;
        return true;
    }

    // Serves position, rotation and scale alike, so the same symmetric limit holds for angles and
    // scale factors.
    Vec3 vec3Of(const SceneValue& v, const std::string& obj, const char* what) {
        const FieldRange placement{-kMaxPlacement, kMaxPlacement};
        if (!isNumberArray(v, 3)) fail(obj, concat("\"", what, "\" must be an array of 3 numbers"));
        for (auto& i : v.items)
            if (!inRange(i.number, placement))
                fail(obj, concat("\"", what, "\" must be an array of 3 numbers from ", numberText(placement.lowest),
                                 " to ", numberText(placement.highest), ", not ", numberText(i.number)));
        return Vec3(v.items[0].number, v.items[1].number, v.items[2].number);
    }

    // Every number of a numeric value lies in its field's range (and so fits its member).
    void checkNumbers(const FieldType& t, const SceneValue& v, const std::string& obj, const std::string& field) {
        auto check = [&](const SceneValue& n) {
            // For an Int with the range 0 to 10, 7.0 passes, 7.5 fails as not whole and 12 fails
            // on the range.
            if (t.kind == FieldKind::Int ? n.isInteger && inRange(n.number, t.range) : inRange(n.number, t.range)) return;
            fail(obj, concat("field \"", field, "\" expects ", t.kind == FieldKind::Int ? "an integer" : "a number",
                             " from ", numberText(t.range.lowest), " to ", numberText(t.range.highest), ", not ",
                             numberText(n.number)));
        };
        // Covers a lone number as well as the items of a vector or colour. The caller has already
        // tested the shape; a "#rrggbb" text has neither number nor items and passes through.
        if (v.kind == Kind::Number) check(v);
        for (auto& item : v.items) check(item);
    }

    // Checks one value against its field's type and queues names of objects in refs for later.
    // Null is accepted for object, component and template references and for calls: it queues
    // nothing, but the builder still applies it to the field.
    void checkValue(const FieldType& t, const SceneValue& v, const std::string& obj, const std::string& field) {
        auto wrong = [&](const char* expected) {
            fail(obj, concat("field \"", field, "\" expects ", expected, ", not ", kindName(v.kind)));
        };
        switch (t.kind) {
            case FieldKind::Bool: if (v.kind != Kind::Bool) wrong("a boolean"); break;
            case FieldKind::Int:
                if (v.kind != Kind::Number) wrong("an integer");
                checkNumbers(t, v, obj, field);
                break;
            case FieldKind::Float:
                if (v.kind != Kind::Number) wrong("a number");
                checkNumbers(t, v, obj, field);
                break;
            case FieldKind::String: if (v.kind != Kind::String) wrong("a text"); break;
            case FieldKind::Vec2:
                if (!isNumberArray(v, 2)) wrong("an array of 2 numbers");
                checkNumbers(t, v, obj, field);
                break;
            case FieldKind::Vec3:
                if (!isNumberArray(v, 3)) wrong("an array of 3 numbers");
                checkNumbers(t, v, obj, field);
                break;
            case FieldKind::Color:
                if (!(isNumberArray(v, 3) || isNumberArray(v, 4) || (v.kind == Kind::String && isHexColour(v.text))))
                    wrong("a colour ([r,g,b], [r,g,b,a] or \"#rrggbb\")");
                checkNumbers(t, v, obj, field);
                break;
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
                if (v.kind == Kind::Null) break;
                if (v.kind != Kind::String) wrong("an object name");
                refs.push_back({obj, field, v.text, &t, nullptr, {}});
                break;
            case FieldKind::TemplateRef:
                if (v.kind == Kind::Null) break;
                if (v.kind != Kind::String) wrong("a template name");
                // Loads and checks the template now and leaves it in the loader's cache, where the
                // builder's lookup by name finds it. A failed load has already logged its own
                // line; this one adds the field that asked for it.
                if (!loader.templateNamed(v.text)) fail(obj, concat("field \"", field, "\" names template \"", v.text, "\", which is missing or invalid"));
                break;
            case FieldKind::Call: {
                if (v.kind == Kind::Null) break;
                auto text = [&](const char* key) -> const std::string& {
                    const SceneValue* m = v.member(key);
                    if (!m || m->kind != Kind::String) wrong("{\"target\", \"component\", \"operation\"} texts");
                    return m->text;
                };
                if (v.kind != Kind::Object) wrong("{\"target\", \"component\", \"operation\"}");
                const std::string& target = text("target");
                const std::string& comp = text("component");
                const std::string& op = text("operation");
                // The type and the operation can be judged from the registry at once; whether the
                // target has such a component waits for resolveRefs.
                const TypeInfo* ti = loader.registry().find(comp);
                if (!ti) fail(obj, concat("field \"", field, "\" names unknown component type \"", comp, "\""));
                if (!ti->operations.count(op))
                    fail(obj, concat("field \"", field, "\" names operation \"", op, "\", which ", comp, " does not have"));
                refs.push_back({obj, field, target, &t, ti, op});
                break;
            }
            case FieldKind::Array:
                if (v.kind != Kind::Array) wrong("an array");
                // An item gets the full check of the element type, so an array of references
                // queues one entry per non-null item. An error names the field, not the item's
                // index.
                for (auto& item : v.items) checkValue(*t.element, item, obj, field);
                break;
        }
    }

    // Reads an object with its components and, recursively, its children. `where` stands in for
    // the name in error lines until that is known: "?" for a root, "Plane/?" for a child of
    // "Plane".
    ObjectDesc object(const SceneValue& v, const std::string& where) {
        if (v.kind != Kind::Object) fail(where, "an object must be a JSON object");
        ObjectDesc d;
        // Looked up before the loop because later errors quote the name, and because it serves as
        // the id unless an "id" key replaces it.
        const SceneValue* name = v.member("name");
        if (!name || name->kind != Kind::String || name->text.empty()) fail(where, "\"name\" must be a non-empty text");
        d.name = name->text;
        d.id = d.name;
        for (auto& [key, val] : v.members) {
            if (key == "name") continue;
            if (key == "id") {
                if (val.kind != Kind::String || val.text.empty()) fail(d.name, "\"id\" must be a non-empty text");
                d.id = val.text;
            } else if (key == "tag") {
                if (val.kind != Kind::String) fail(d.name, "\"tag\" must be a text");
                d.tag = val.text;
            } else if (key == "active") {
                if (val.kind != Kind::Bool) fail(d.name, "\"active\" must be a boolean");
                d.active = val.boolean;
            } else if (key == "position") d.position = vec3Of(val, d.name, "position");
            else if (key == "rotation") d.rotation = vec3Of(val, d.name, "rotation");
            else if (key == "scale") d.scale = vec3Of(val, d.name, "scale");
            else if (key == "components") {
                if (val.kind != Kind::Array) fail(d.name, "\"components\" must be an array");
                for (auto& c : val.items) d.components.push_back(component(c, d.name));
            } else if (key == "children") {
                if (val.kind != Kind::Array) fail(d.name, "\"children\" must be an array");
                for (auto& c : val.items) d.children.push_back(object(c, d.name + "/?"));
            } else {
                fail(d.name, concat("unknown key \"", key, "\""));
            }
        }
        return d;
    }

    // The type is resolved first, as the remaining keys are looked up among its fields. "type" and
    // "enabled" belong to the format, so a component field with either name cannot be set from a
    // file.
    ComponentDesc component(const SceneValue& v, const std::string& obj) {
        if (v.kind != Kind::Object) fail(obj, "a component must be a JSON object");
        const SceneValue* type = v.member("type");
        if (!type || type->kind != Kind::String) fail(obj, "a component needs a \"type\" text");
        ComponentDesc c;
        c.type = loader.registry().find(type->text);
        if (!c.type) fail(obj, concat("unknown component type \"", type->text, "\""));
        for (auto& [key, val] : v.members) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (val.kind != Kind::Bool) fail(obj, "\"enabled\" must be a boolean");
                c.enabled = val.boolean;
                continue;
            }
            const FieldSpec* f = c.type->findField(key);
            if (!f) fail(obj, concat("unknown field \"", key, "\" of ", type->text));
            checkValue(f->type, val, obj, key);
            // The value is copied, so the description does not depend on the parsed tree. The
            // field pointer comes from the type's own description, which must outlive this one.
            c.fields.emplace_back(f, val);
        }
        return c;
    }

    void indexKeys(const ObjectDesc& d) {
        keys[d.id].push_back(&d);
        for (auto& ch : d.children) indexKeys(ch);
    }

    void resolveRefs() {
        for (auto& r : refs) {
            auto it = keys.find(r.key);
            if (it == keys.end())
                fail(r.objectName, concat("field \"", r.field, "\" refers to \"", r.key, "\", which is not in the file"));
            if (it->second.size() > 1)
                fail(r.objectName, concat("field \"", r.field, "\" refers to \"", r.key, "\", which names ",
                                          it->second.size(), " objects; give one an id"));
            // An ObjectRef is settled by its unique id alone. Calls and component references also
            // need a fitting component on the target; none has been built yet, so the prototypes
            // of the listed types are asked instead.
            if (r.type->kind == FieldKind::Call) {
                bool found = false;
                for (auto& c : it->second.front()->components)
                    if (r.callType->isInstance(c.type->prototype())) found = true;
                if (!found)
                    fail(r.objectName, concat("field \"", r.field, "\" binds ", r.callType->name, ".", r.operation,
                                              " on \"", r.key, "\", which has no ", r.callType->name));
            }
            if (r.type->kind == FieldKind::ComponentRef) {
                bool found = false;
                for (auto& c : it->second.front()->components)
                    if (r.type->accepts(c.type->prototype())) found = true;
                if (!found)
                    fail(r.objectName, concat("field \"", r.field, "\" refers to \"", r.key,
                                              "\", which has no component of the field's type"));
            }
        }
    }
};
}  // namespace

std::optional<std::vector<ObjectDesc>> checkSceneText(SceneLoader& loader, const std::string& text, const std::string& label) {
    Checker ck{loader, label, {}, {}};
    // Tested before parsing, so an oversized text costs no parse. The shift turns bytes into MiB:
    // 8388608 >> 20 is 8.
    if (text.size() > kMaxSceneFileBytes) {
        logError(concat("scene file \"", label, "\": more than the ", kMaxSceneFileBytes >> 20,
                        " MiB a scene file may hold; nothing of the file was loaded"));
        return std::nullopt;
    }
    try {
        // The parser itself keeps its own stack; refusing a deep file as it opens the level
        // keeps the conversion below, the checks and the values' destructors shallow.
        const json::parser_callback_t depthLimit = [&](int depth, json::parse_event_t event, json&) {
            // Depth is 0 at the outermost value, so a limit of 3 would allow depths 0, 1 and 2 and
            // refuse a fourth level. LoadError is not a json::exception; it passes out of the
            // parser to the first handler below.
            if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
                depth >= kMaxSceneDepth)
                throw LoadError{concat("scene file \"", label, "\": nested deeper than ", kMaxSceneDepth, " levels")};
            return true;
        };
        json j = json::parse(text, depthLimit, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        SceneValue root = toValue(j);
        std::vector<ObjectDesc> roots;
        if (root.kind != Kind::Object) throw LoadError{concat("scene file \"", label, "\": the top level must be an object")};
        // Keys come sorted, so a file with both gives the root under "object" before those under
        // "objects". An empty top level is a success with no roots, unlike the nullopt of a
        // refused file.
        for (auto& [key, val] : root.members) {
            if (key == "objects") {
                if (val.kind != Kind::Array) throw LoadError{concat("scene file \"", label, "\": \"objects\" must be an array")};
                for (auto& o : val.items) roots.push_back(ck.object(o, "?"));
            } else if (key == "object") {
                roots.push_back(ck.object(val, "?"));
            } else if (key != "comment") {
                throw LoadError{concat("scene file \"", label, "\": unknown top-level key \"", key, "\"")};
            }
        }
        // Indexing waits until roots is complete: keys holds pointers to the descriptions, and a
        // later push_back could move them.
        for (auto& r : roots) ck.indexKeys(r);
        ck.resolveRefs();
        return roots;
    } catch (const LoadError& e) {
        logError(e.text + "; nothing of the file was loaded");
    } catch (const json::exception& e) {
        logError(concat("scene file \"", label, "\": not valid JSON (", e.what(), "); nothing of the file was loaded"));
    }
    return std::nullopt;
}

}  // namespace engine
