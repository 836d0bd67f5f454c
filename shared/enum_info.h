#pragma once
// Names of the game's enumerations, so the binding registry, scene data and scenario runner can
// read and write enum fields as text. An enum takes part by specializing EnumInfo with a `names`
// table; the table is the same rh::EnumName span the registry stores, so no copy is needed.
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/core/bindings.h"

template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { std::span<const rh::EnumName>(EnumInfo<E>::names) };
};

template <NamedEnum E>
constexpr std::span<const rh::EnumName> enumNames() {
    return EnumInfo<E>::names;
}

// Empty for a value with no name: scene data may hold numbers the game has never heard of.
template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    for (const rh::EnumName& n : enumNames<E>()) {
        if (n.value == static_cast<int>(value)) return n.name;
    }
    return {};
}

// Exact, case-sensitive match: the game's names differ only in case in places (Shark/shark).
template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (const rh::EnumName& n : enumNames<E>()) {
        if (n.name == name) return static_cast<E>(n.value);
    }
    return std::nullopt;
}

template <NamedEnum E>
constexpr std::optional<E> enumFromValue(int value) {
    for (const rh::EnumName& n : enumNames<E>()) {
        if (n.value == value) return static_cast<E>(n.value);
    }
    return std::nullopt;
}

template <NamedEnum E>
constexpr bool isNamedValue(E value) {
    return enumFromValue<E>(static_cast<int>(value)).has_value();
}
