#include "platform/scene_io/scene_loader.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

using json = nlohmann::json;
using Kind = SceneValue::Kind;

// ------------------------------------------------------------------ assets

std::vector<std::filesystem::path> assetRoots() {
    std::vector<std::filesystem::path> roots;
    if (const char* env = std::getenv("SKYRIG_ASSETS")) {
        std::stringstream ss(env);
        std::string part;
        while (std::getline(ss, part, ':'))
            if (!part.empty()) roots.emplace_back(part);
    }
    roots.emplace_back(SKYRIG_ASSET_DIR);
    roots.emplace_back(SKYRIG_GENERATED_ASSET_DIR);
    return roots;
}

std::optional<std::filesystem::path> findAsset(const std::string& relativePath) {
    // Asset names come from our own files; still, never step outside the asset folders.
    std::filesystem::path rel(relativePath);
    if (rel.is_absolute()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    for (auto& root : assetRoots()) {
        auto p = root / rel;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

static std::optional<std::string> readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ------------------------------------------------------------------ values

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

const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "text";
        case FieldKind::Vec2: return "vec2";
        case FieldKind::Vec3: return "vec3";
        case FieldKind::Color: return "colour";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::TemplateRef: return "template reference";
        case FieldKind::Call: return "bound operation";
        case FieldKind::Array: return "array";
    }
    return "?";
}

static SceneValue toValue(const json& j) {
    SceneValue v;
    switch (j.type()) {
        case json::value_t::boolean: v.kind = Kind::Bool; v.boolean = j.get<bool>(); break;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            v.kind = Kind::Number; v.number = j.get<double>(); v.isInteger = true; break;
        case json::value_t::number_float: {
            v.kind = Kind::Number; v.number = j.get<double>();
            v.isInteger = v.number == static_cast<double>(static_cast<long long>(v.number));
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

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

static bool isHexColour(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (hexDigit(s[i]) < 0) return false;
    return true;
}

Color colorFromValue(const SceneValue& v) {
    if (v.kind == Kind::String && isHexColour(v.text)) {
        auto byte = [&](std::size_t i) { return hexDigit(v.text[i]) * 16 + hexDigit(v.text[i + 1]); };
        return Color::fromBytes(byte(1), byte(3), byte(5), v.text.size() == 9 ? byte(7) : 255);
    }
    if (v.kind == Kind::Array && v.items.size() >= 3)
        return Color(static_cast<float>(v.items[0].number), static_cast<float>(v.items[1].number),
                     static_cast<float>(v.items[2].number),
                     v.items.size() > 3 ? static_cast<float>(v.items[3].number) : 1.f);
    return Color();
}

std::string detail::describe(const SceneValue& v) { return kindName(v.kind); }

const Component& TypeInfo::prototype() const {
    if (!prototype_) prototype_ = create();
    return *prototype_;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : types_) out.push_back(n);
    return out;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry r;
    return r;
}

const std::string& TemplateRef::name() const {
    static const std::string none;
    return template_ ? template_->name : none;
}

// ------------------------------------------------------------------ checking

namespace {
struct LoadError {
    std::string text;
};

struct PendingRef {
    std::string objectName;
    std::string field;
    std::string key;
    const FieldType* type;  // ObjectRef, ComponentRef or Call
    const TypeInfo* callType = nullptr;
    std::string operation;
};
}  // namespace

struct SceneLoader::Checker {
    SceneLoader& loader;
    std::string file;
    std::vector<PendingRef> refs;
    std::map<std::string, std::vector<const ObjectDesc*>> keys;

    [[noreturn]] void fail(const std::string& objectName, const std::string& what) {
        throw LoadError{concat("scene file \"", file, "\": object \"", objectName, "\": ", what)};
    }

    static bool isNumberArray(const SceneValue& v, std::size_t n) {
        if (v.kind != Kind::Array || v.items.size() != n) return false;
        for (auto& i : v.items)
            if (i.kind != Kind::Number) return false;
        return true;
    }

    Vec3 vec3Of(const SceneValue& v, const std::string& obj, const char* what) {
        if (!isNumberArray(v, 3)) fail(obj, concat("\"", what, "\" must be an array of 3 numbers"));
        return Vec3(v.items[0].number, v.items[1].number, v.items[2].number);
    }

    void checkValue(const FieldType& t, const SceneValue& v, const std::string& obj, const std::string& field) {
        auto wrong = [&](const char* expected) {
            fail(obj, concat("field \"", field, "\" expects ", expected, ", not ", kindName(v.kind)));
        };
        switch (t.kind) {
            case FieldKind::Bool: if (v.kind != Kind::Bool) wrong("a boolean"); break;
            case FieldKind::Int:
                if (v.kind != Kind::Number || !v.isInteger) wrong("an integer");
                if (v.number < -2147483648.0 || v.number > 2147483647.0) wrong("a 32-bit integer");
                break;
            case FieldKind::Float: if (v.kind != Kind::Number) wrong("a number"); break;
            case FieldKind::String: if (v.kind != Kind::String) wrong("a text"); break;
            case FieldKind::Vec2: if (!isNumberArray(v, 2)) wrong("an array of 2 numbers"); break;
            case FieldKind::Vec3: if (!isNumberArray(v, 3)) wrong("an array of 3 numbers"); break;
            case FieldKind::Color:
                if (!(isNumberArray(v, 3) || isNumberArray(v, 4) || (v.kind == Kind::String && isHexColour(v.text))))
                    wrong("a colour ([r,g,b], [r,g,b,a] or \"#rrggbb\")");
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
                const TypeInfo* ti = loader.registry_.find(comp);
                if (!ti) fail(obj, concat("field \"", field, "\" names unknown component type \"", comp, "\""));
                if (!ti->operations.count(op))
                    fail(obj, concat("field \"", field, "\" names operation \"", op, "\", which ", comp, " does not have"));
                refs.push_back({obj, field, target, &t, ti, op});
                break;
            }
            case FieldKind::Array:
                if (v.kind != Kind::Array) wrong("an array");
                for (auto& item : v.items) checkValue(*t.element, item, obj, field);
                break;
        }
    }

    ObjectDesc object(const SceneValue& v, const std::string& where) {
        if (v.kind != Kind::Object) fail(where, "an object must be a JSON object");
        ObjectDesc d;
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

    ComponentDesc component(const SceneValue& v, const std::string& obj) {
        if (v.kind != Kind::Object) fail(obj, "a component must be a JSON object");
        const SceneValue* type = v.member("type");
        if (!type || type->kind != Kind::String) fail(obj, "a component needs a \"type\" text");
        ComponentDesc c;
        c.type = loader.registry_.find(type->text);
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

std::optional<std::vector<ObjectDesc>> SceneLoader::parseScene(const std::string& text, const std::string& label) {
    Checker ck{*this, label, {}, {}};
    try {
        json j = json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        SceneValue root = toValue(j);
        std::vector<ObjectDesc> roots;
        if (root.kind != Kind::Object) throw LoadError{concat("scene file \"", label, "\": the top level must be an object")};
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

std::shared_ptr<const ObjectTemplate> SceneLoader::templateNamed(const std::string& name) {
    std::lock_guard lock(templatesMutex_);
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    for (auto& n : templatesInProgress_)
        if (n == name) {
            logError(concat("template \"", name, "\" contains itself"));
            return nullptr;
        }
    auto path = findAsset("templates/" + name + ".json");
    if (!path) {
        logError(concat("template \"", name, "\" not found in the asset folders"));
        return nullptr;
    }
    auto text = readText(*path);
    if (!text) {
        logError(concat("template file \"", path->string(), "\" cannot be read"));
        return nullptr;
    }
    templatesInProgress_.push_back(name);
    auto roots = parseScene(*text, path->string());
    templatesInProgress_.pop_back();
    if (!roots || roots->size() != 1) {
        if (roots) logError(concat("template file \"", path->string(), "\" must hold exactly one object"));
        return nullptr;
    }
    auto t = std::make_shared<ObjectTemplate>();
    t->name = name;
    t->root = std::move(roots->front());
    templates_[name] = t;
    return t;
}

// ------------------------------------------------------------------ building

namespace {
struct BuildResolver : RefResolver {
    SceneLoader& loader;
    std::map<std::string, SceneObject*> keys;
    explicit BuildResolver(SceneLoader& l) : loader(l) {}
    SceneObject* object(const std::string& key) override {
        auto it = keys.find(key);
        return it == keys.end() ? nullptr : it->second;
    }
    TemplateRef templ(const std::string& name) override { return TemplateRef(loader.templateNamed(name)); }
    BoundCall call(const std::string& key, const std::string& componentType, const std::string& operation) override {
        BoundCall bc;
        bc.componentType = componentType;
        bc.operation = operation;
        const TypeInfo* ti = loader.registry().find(componentType);
        SceneObject* o = object(key);
        if (!ti || !o) return bc;
        for (auto& c : o->components())
            if (ti->isInstance(*c)) {
                bc.target = Handle<Component>(c.get());
                break;
            }
        auto it = ti->operations.find(operation);
        if (it != ti->operations.end()) bc.invoke_ = it->second;
        return bc;
    }
};

struct Built {
    const ComponentDesc* desc;
    Component* component;
};
}  // namespace

static SceneObject& createTree(const ObjectDesc& d, SceneObject* parent, BuildResolver& r, std::vector<Built>& built) {
    SceneObject& o = Engine::current().createObject(d.name, parent);
    o.setTag(d.tag);
    o.setLocalPosition(d.position);
    o.setLocalRotation(euler(d.rotation));
    o.setLocalScale(d.scale);
    o.setActive(d.active);
    r.keys.emplace(d.id, &o);
    for (auto& c : d.components) {
        Component& comp = o.attachUnstarted(c.type->create());
        built.push_back({&c, &comp});
    }
    for (auto& ch : d.children) createTree(ch, &o, r, built);
    return o;
}

static void finishBuild(std::vector<Built>& built, BuildResolver& r) {
    for (auto& b : built) {
        for (auto& [field, value] : b.desc->fields) field->apply(*b.component, value, r);
    }
    std::vector<Handle<Component>> handles;
    for (auto& b : built) handles.emplace_back(b.component);
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (!handles[i]) continue;
        Engine::current().startLifecycle(*handles[i]);
    }
}

std::vector<SceneObject*> SceneLoader::build(const std::vector<ObjectDesc>& roots) {
    BuildResolver r(*this);
    std::vector<Built> built;
    std::vector<SceneObject*> out;
    for (auto& d : roots) out.push_back(&createTree(d, nullptr, r, built));
    for (auto& b : built) b.component->enabled_ = b.desc->enabled;
    finishBuild(built, r);
    return out;
}

SceneObject* SceneLoader::buildTemplate(const ObjectTemplate& t, Vec3 position, Quat rotation, SceneObject* parent) {
    BuildResolver r(*this);
    std::vector<Built> built;
    SceneObject& o = createTree(t.root, nullptr, r, built);
    if (parent) o.setParent(parent, false);
    o.setPosition(position);
    o.setRotation(rotation);
    for (auto& b : built) b.component->enabled_ = b.desc->enabled;
    Handle<SceneObject> h(o);
    finishBuild(built, r);
    return h.get();
}

// ------------------------------------------------------------------ sources

namespace {
struct PreparedFile : PreparedScene {
    std::vector<ObjectDesc> roots;
};
}  // namespace

SceneLoader& sceneLoader() {
    if (SceneLoader* installed = Locator<SceneLoader>::current()) return *installed;
    static SceneLoader fallback;
    return fallback;
}

std::unique_ptr<PreparedScene> SceneFileSource::prepare(const std::string& sceneName) {
    auto path = findAsset("scenes/" + sceneName + ".json");
    if (!path) {
        logError(concat("scene \"", sceneName, "\" not found in the asset folders"));
        return nullptr;
    }
    auto text = readText(*path);
    if (!text) {
        logError(concat("scene file \"", path->string(), "\" cannot be read"));
        return nullptr;
    }
    auto roots = loader_.parseScene(*text, path->string());
    if (!roots) return nullptr;
    auto p = std::make_unique<PreparedFile>();
    p->roots = std::move(*roots);
    return p;
}

void SceneFileSource::build(PreparedScene& scene, const std::string&) {
    loader_.build(static_cast<PreparedFile&>(scene).roots);
}

SceneObject* instantiate(const TemplateRef& t, Vec3 position, Quat rotation, SceneObject* parent) {
    if (!t) return nullptr;
    return sceneLoader().buildTemplate(*t.get(), position, rotation, parent);
}

SceneObject* instantiate(const TemplateRef& t) {
    if (!t) return nullptr;
    const ObjectDesc& d = t.get()->root;
    return sceneLoader().buildTemplate(*t.get(), d.position, euler(d.rotation), nullptr);
}

TemplateRef loadTemplate(const std::string& name) { return TemplateRef(sceneLoader().templateNamed(name)); }

}  // namespace engine
