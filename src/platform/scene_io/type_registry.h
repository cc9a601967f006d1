#pragma once
// The registry of component types that scene files can name. Each type declares its fields
// once (name, type, default), with a pointer to the member that holds the value:
//
//   registry.type<Flight>("Flight").field("thrust", &Flight::thrust).field("aim", &Flight::aim);
//
// The default is whatever the member holds in a default-constructed component. Counts and sizes
// name the range a file may give them, checked with the rest of the file:
//
//   registry.type<TapuManager>("TapuManager").field("numberoftapu", &TapuManager::numberoftapu, {1, 64});
#include <algorithm>
#include <cfloat>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/scene_io/bound_call.h"
#include "platform/scene_io/scene_value.h"
#include "platform/scene_io/template_ref.h"

namespace engine {

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, ObjectRef, ComponentRef, TemplateRef, Call, Array };

// Resolves the references of one file (or one template copy) while fields are applied.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual SceneObject* object(const std::string& key) = 0;
    virtual TemplateRef templ(const std::string& name) = 0;
    virtual BoundCall call(const std::string& objectKey, const std::string& componentType,
                           const std::string& operation) = 0;
};

// The values a number of a file may take, both ends included.
struct FieldRange {
    double lowest;
    double highest;
};

// Any number a file gives a float: anything larger would become an infinity.
inline constexpr FieldRange kFloatRange{-FLT_MAX, FLT_MAX};

struct FieldType {
    FieldKind kind;
    std::shared_ptr<FieldType> element;  // arrays
    // Component references: does a component satisfy the field's type?
    std::function<bool(const Component&)> accepts;
    std::string componentTypeName;  // for messages
    // Int, Float, Vec2, Vec3 and Color: every number of the value (each coordinate of a vector)
    // lies in it. An integer's range never leaves its member's type, nor 32 bits.
    FieldRange range = kFloatRange;
};

struct FieldSpec {
    std::string name;
    FieldType type;
    std::string defaultText;
    std::function<void(Component&, const SceneValue&, RefResolver&)> apply;
};

class TypeInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldSpec> fields;
    // Operations with no arguments that scene files may bind (button handlers).
    std::map<std::string, std::function<void(Component&)>> operations;
    const FieldSpec* findField(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    // A default-constructed instance, never attached: for type tests while files are checked.
    // Made when the type is registered, so a scene checked on a loading thread only reads it.
    const Component& prototype() const { return *prototype_; }

private:
    friend class TypeRegistry;
    std::unique_ptr<const Component> prototype_;
};

namespace detail {
template <typename T> struct IsHandle : std::false_type {};
template <typename T> struct IsHandle<Handle<T>> : std::true_type { using Target = T; };
template <typename T> struct IsVector : std::false_type {};
template <typename T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };

template <typename I>
constexpr FieldRange integerRange() {
    using L = std::numeric_limits<I>;
    return {std::max(static_cast<double>(L::lowest()), -2147483648.0), std::min(static_cast<double>(L::max()), 2147483647.0)};
}

template <typename M>
FieldType fieldTypeOf() {
    auto plain = [](FieldKind k, FieldRange range = kFloatRange) { return FieldType{k, nullptr, {}, {}, range}; };
    if constexpr (std::is_same_v<M, bool>) return plain(FieldKind::Bool);
    else if constexpr (std::is_enum_v<M>) return plain(FieldKind::Int, integerRange<std::underlying_type_t<M>>());
    else if constexpr (std::is_integral_v<M>) return plain(FieldKind::Int, integerRange<M>());
    else if constexpr (std::is_floating_point_v<M>) return plain(FieldKind::Float);
    else if constexpr (std::is_same_v<M, std::string>) return plain(FieldKind::String);
    else if constexpr (std::is_same_v<M, Vec2>) return plain(FieldKind::Vec2);
    else if constexpr (std::is_same_v<M, Vec3>) return plain(FieldKind::Vec3);
    else if constexpr (std::is_same_v<M, Color>) return plain(FieldKind::Color);
    else if constexpr (std::is_same_v<M, TemplateRef>) return plain(FieldKind::TemplateRef);
    else if constexpr (std::is_same_v<M, BoundCall>) return plain(FieldKind::Call);
    else if constexpr (std::is_same_v<M, Handle<SceneObject>>) return plain(FieldKind::ObjectRef);
    else if constexpr (IsHandle<M>::value) {
        using T = typename IsHandle<M>::Target;
        static_assert(std::is_base_of_v<Component, T>, "handles in fields point at objects or components");
        return {FieldKind::ComponentRef, nullptr,
                [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, typeid(T).name(), kFloatRange};
    } else if constexpr (IsVector<M>::value) {
        return {FieldKind::Array, std::make_shared<FieldType>(fieldTypeOf<typename IsVector<M>::Element>()), {}, {},
                kFloatRange};
    } else {
        static_assert(sizeof(M) == 0, "unsupported field type");
    }
}

// Converts a checked value into the member's type.
template <typename M>
void assign(M& out, const SceneValue& v, RefResolver& r) {
    if constexpr (std::is_same_v<M, bool>) out = v.boolean;
    else if constexpr (std::is_enum_v<M>) out = static_cast<M>(static_cast<long long>(v.number));
    else if constexpr (std::is_integral_v<M>) out = static_cast<M>(v.number);
    else if constexpr (std::is_floating_point_v<M>) out = static_cast<M>(v.number);
    else if constexpr (std::is_same_v<M, std::string>) out = v.text;
    else if constexpr (std::is_same_v<M, Vec2>) out = Vec2(v.items[0].number, v.items[1].number);
    else if constexpr (std::is_same_v<M, Vec3>) out = Vec3(v.items[0].number, v.items[1].number, v.items[2].number);
    else if constexpr (std::is_same_v<M, Color>) {
        // [r,g,b] or [r,g,b,a], 0..1 floats or "#rrggbb[aa]" text (checked by the loader).
        out = colorFromValue(v);
    } else if constexpr (std::is_same_v<M, TemplateRef>) out = v.kind == SceneValue::Kind::Null ? TemplateRef{} : r.templ(v.text);
    else if constexpr (std::is_same_v<M, BoundCall>) {
        out = r.call(v.member("target")->text, v.member("component")->text, v.member("operation")->text);
    }
    else if constexpr (std::is_same_v<M, Handle<SceneObject>>)
        out = v.kind == SceneValue::Kind::Null ? Handle<SceneObject>{} : Handle<SceneObject>(r.object(v.text));
    else if constexpr (IsHandle<M>::value) {
        using T = typename IsHandle<M>::Target;
        out = nullptr;
        if (v.kind != SceneValue::Kind::Null)
            if (SceneObject* o = r.object(v.text)) out = Handle<T>(o->getComponent<T>());
    } else if constexpr (IsVector<M>::value) {
        out.clear();
        for (auto& item : v.items) {
            typename IsVector<M>::Element e{};
            assign(e, item, r);
            out.push_back(std::move(e));
        }
    }
}

template <typename M>
std::string defaultTextOf(const M& m) {
    if constexpr (std::is_same_v<M, bool>) return m ? "true" : "false";
    else if constexpr (std::is_enum_v<M>) return std::to_string(static_cast<long long>(m));
    else if constexpr (std::is_arithmetic_v<M>) return std::to_string(m);
    else if constexpr (std::is_same_v<M, std::string>) return "\"" + m + "\"";
    else return "";
}
}  // namespace detail

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <typename M, typename C>
    TypeBuilder& field(const std::string& name, M C::*member) {
        return addField(name, member, std::nullopt);
    }
    // A field whose numbers (each element of a list, each coordinate of a vector) lie in `range`.
    template <typename M, typename C>
    TypeBuilder& field(const std::string& name, M C::*member, FieldRange range) {
        return addField(name, member, range);
    }
    // An operation scene files can bind, e.g. to a button: .operation("reload", &Point::reload)
    template <typename C>
    TypeBuilder& operation(const std::string& name, void (C::*op)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations[name] = [op](Component& c) { (static_cast<T&>(c).*op)(); };
        return *this;
    }

private:
    template <typename M, typename C>
    TypeBuilder& addField(const std::string& name, M C::*member, std::optional<FieldRange> range) {
        static_assert(std::is_base_of_v<C, T>);
        FieldSpec spec;
        spec.name = name;
        spec.type = detail::fieldTypeOf<M>();
        if (range) {
            FieldType* numbers = &spec.type;
            while (numbers->kind == FieldKind::Array) numbers = numbers->element.get();
            numbers->range.lowest = std::max(numbers->range.lowest, range->lowest);
            numbers->range.highest = std::min(numbers->range.highest, range->highest);
        }
        T probe;
        spec.defaultText = detail::defaultTextOf(probe.*member);
        spec.apply = [member](Component& c, const SceneValue& v, RefResolver& r) {
            detail::assign(static_cast<T&>(c).*member, v, r);
        };
        for (auto& f : info_.fields)
            if (f.name == name) {
                f = std::move(spec);
                return *this;
            }
        info_.fields.push_back(std::move(spec));
        return *this;
    }

    TypeInfo& info_;
};

class TypeRegistry {
public:
    // The registry the application and the scene loader use.
    static TypeRegistry& global();

    // Declares (or re-declares) a type; fields are added with the returned builder.
    template <typename T>
    TypeBuilder<T> type(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        (void)componentTypeId<T>();  // the type's id is given now, not at its first look-up in a frame
        auto& info = types_[name];
        if (!info) info = std::make_unique<TypeInfo>();
        info->name = name;
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // Declaring the same type again keeps its prototype: a load on another thread may be
        // reading it.
        const Component* kept = info->prototype_.get();
        if (!kept || typeid(*kept) != typeid(T)) info->prototype_ = std::make_unique<T>();
        return TypeBuilder<T>(*info);
    }
    const TypeInfo* find(const std::string& name) const;
    std::vector<std::string> typeNames() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
};

}  // namespace engine
