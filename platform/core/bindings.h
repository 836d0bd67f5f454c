#pragma once
// Bindable operations and published fields. Buttons, sliders, animation events, native messages,
// the scene data, the inspector and the scenario runner all reach components through this one
// registry, by type name and member name.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace rh {

class Component;

using BindValue = std::variant<std::monostate, bool, int, float, std::string>;

enum class ValueKind { None, Bool, Int, Float, String, Enum };

struct EnumName {
    std::string_view name;
    int value;
};

struct OperationBinding {
    std::string name;
    ValueKind argKind = ValueKind::None;
    std::function<void(Component&, const BindValue&)> call;
};

struct FieldBinding {
    std::string name;
    ValueKind kind = ValueKind::None;
    std::span<const EnumName> enumNames;
    std::function<BindValue(const Component&)> get;
    std::function<void(Component&, const BindValue&)> set;
};

class TypeBindings {
public:
    std::string typeName;
    std::vector<OperationBinding> operations;
    std::vector<FieldBinding> fields;

    const OperationBinding* findOperation(std::string_view name) const;
    const FieldBinding* findField(std::string_view name) const;
};

// Text to a value of the given kind: "true"/"false"/"1"/"0" for bools, decimal numbers, enum
// names or numbers. Empty optional when the text does not fit the kind.
std::optional<BindValue> parseBindValue(ValueKind kind, std::string_view text,
                                        std::span<const EnumName> enumNames = {});
std::string formatBindValue(const BindValue& v, ValueKind kind,
                            std::span<const EnumName> enumNames = {});
// Converts between the four plain kinds where it makes sense (an int given to a float op, a
// string argument parsed for an int op). Empty when it cannot.
std::optional<BindValue> coerceBindValue(const BindValue& v, ValueKind kind,
                                         std::span<const EnumName> enumNames = {});

template <class T>
class Binder {
public:
    explicit Binder(TypeBindings& b) : b_(b) {}

    Binder& op(std::string name, void (T::*fn)()) {
        b_.operations.push_back({std::move(name), ValueKind::None,
                                 [fn](Component& c, const BindValue&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    Binder& op(std::string name, void (T::*fn)(bool)) { return op1<bool>(std::move(name), fn, ValueKind::Bool); }
    Binder& op(std::string name, void (T::*fn)(int)) { return op1<int>(std::move(name), fn, ValueKind::Int); }
    Binder& op(std::string name, void (T::*fn)(float)) { return op1<float>(std::move(name), fn, ValueKind::Float); }
    Binder& op(std::string name, void (T::*fn)(std::string)) {
        return op1<std::string>(std::move(name), fn, ValueKind::String);
    }
    Binder& op(std::string name, void (T::*fn)(const std::string&)) {
        return op1<std::string>(std::move(name), fn, ValueKind::String);
    }

    template <class F>
    Binder& field(std::string name, F T::*member) {
        if constexpr (std::is_same_v<F, bool>) {
            addField<bool>(std::move(name), member, ValueKind::Bool);
        } else if constexpr (std::is_same_v<F, float>) {
            addField<float>(std::move(name), member, ValueKind::Float);
        } else if constexpr (std::is_same_v<F, double>) {
            addField<float>(std::move(name), member, ValueKind::Float);
        } else if constexpr (std::is_integral_v<F>) {
            addField<int>(std::move(name), member, ValueKind::Int);
        } else if constexpr (std::is_same_v<F, std::string>) {
            addField<std::string>(std::move(name), member, ValueKind::String);
        } else {
            static_assert(std::is_enum_v<F>, "published fields are bool, integer, float, string or enum");
        }
        return *this;
    }

    // A field declared by a base class of T (an interface the component fills).
    template <class F, class B, class = std::enable_if_t<std::is_base_of_v<B, T> && !std::is_same_v<B, T>>>
    Binder& field(std::string name, F B::*member) {
        return field<F>(std::move(name), static_cast<F T::*>(member));
    }

    template <class E>
    Binder& enumField(std::string name, E T::*member, std::span<const EnumName> names) {
        static_assert(std::is_enum_v<E>);
        FieldBinding f;
        f.name = std::move(name);
        f.kind = ValueKind::Enum;
        f.enumNames = names;
        f.get = [member](const Component& c) -> BindValue {
            return static_cast<int>(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const BindValue& v) {
            if (auto* i = std::get_if<int>(&v)) static_cast<T&>(c).*member = static_cast<E>(*i);
        };
        b_.fields.push_back(std::move(f));
        return *this;
    }

private:
    template <class A, class Fn>
    Binder& op1(std::string name, Fn fn, ValueKind kind) {
        b_.operations.push_back({std::move(name), kind, [fn](Component& c, const BindValue& v) {
                                     if (auto* a = std::get_if<A>(&v)) (static_cast<T&>(c).*fn)(*a);
                                 }});
        return *this;
    }
    template <class V, class F>
    void addField(std::string name, F T::*member, ValueKind kind) {
        FieldBinding f;
        f.name = std::move(name);
        f.kind = kind;
        f.get = [member](const Component& c) -> BindValue {
            return static_cast<V>(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const BindValue& v) {
            if (auto* a = std::get_if<V>(&v)) static_cast<T&>(c).*member = static_cast<F>(*a);
        };
        b_.fields.push_back(std::move(f));
    }

    TypeBindings& b_;
};

}  // namespace rh
