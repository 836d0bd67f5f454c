/*
 * Looks up bound members by name and converts their values between text and typed form. Parsing
 * picks the type from the wanted kind, formatting picks it from what the value holds, and coercion
 * sits on top of both: strings go through the parser, and values wanted as strings go through the
 * formatter. A value that does not fit comes back as an empty optional, not as an error.
 */
#include "platform/core/bindings.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace rh {

// Scans in the order of registration, so the first of two equal names wins. The pointer leads into
// the vector and goes stale once another operation is added.
const OperationBinding* TypeBindings::findOperation(std::string_view name) const {
    for (const auto& o : operations)
        if (o.name == name) return &o;
    return nullptr;
}

const FieldBinding* TypeBindings::findField(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

namespace {
std::optional<int> parseInt(std::string_view t) {
    int v = 0;
    if (!parseNumber(t, v)) return std::nullopt;
    return v;
}
std::optional<float> parseFloat(std::string_view t) {
    float v = 0;
    if (!parseNumber(t, v)) return std::nullopt;
    return v;
}
}  // namespace

std::optional<BindValue> parseBindValue(ValueKind kind, std::string_view text,
                                        std::span<const EnumName> enumNames) {
    switch (kind) {
        case ValueKind::None: return BindValue{};
        case ValueKind::Bool:
            if (text == "true" || text == "True" || text == "1") return BindValue{true};
            if (text == "false" || text == "False" || text == "0") return BindValue{false};
            return std::nullopt;
        case ValueKind::Int:
            if (auto v = parseInt(text)) return BindValue{*v};
            return std::nullopt;
        case ValueKind::Float:
            if (auto v = parseFloat(text)) return BindValue{*v};
            return std::nullopt;
        case ValueKind::String: return BindValue{std::string(text)};
        case ValueKind::Enum:
            // Names are tried before numbers. A number is accepted even when no listed name has
            // that value.
            for (const auto& e : enumNames)
                if (e.name == text) return BindValue{e.value};
            if (auto v = parseInt(text)) return BindValue{*v};
            return std::nullopt;
    }
    return std::nullopt;
}

std::string formatBindValue(const BindValue& v, ValueKind kind, std::span<const EnumName> enumNames) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) {
        // Two names with one value format as the first listed; a value with no name falls through
        // to its digits, which parseBindValue reads back.
        if (kind == ValueKind::Enum)
            for (const auto& e : enumNames)
                if (e.value == *i) return std::string(e.name);
        return std::to_string(*i);
    }
    if (auto* f = std::get_if<float>(&v)) return shortestDecimal(*f);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return "";
}

std::optional<BindValue> coerceBindValue(const BindValue& v, ValueKind kind,
                                         std::span<const EnumName> enumNames) {
    // An operation without an argument accepts whatever it is given and drops it.
    if (kind == ValueKind::None) return BindValue{};
    if (auto* s = std::get_if<std::string>(&v)) {
        if (kind == ValueKind::String) return v;
        return parseBindValue(kind, *s, enumNames);
    }
    switch (kind) {
        case ValueKind::Bool:
            if (std::holds_alternative<bool>(v)) return v;
            if (auto* i = std::get_if<int>(&v)) return BindValue{*i != 0};
            return std::nullopt;
        case ValueKind::Int:
        case ValueKind::Enum:
            if (std::holds_alternative<int>(v)) return v;
            if (auto* f = std::get_if<float>(&v)) {
                // Only whole floats convert: 3.0 becomes 3, 2.5 gives nothing. Infinity equals its
                // own floor, so it needs the isfinite test.
                if (std::isfinite(*f) && std::floor(*f) == *f) return BindValue{static_cast<int>(*f)};
                return std::nullopt;
            }
            if (auto* b = std::get_if<bool>(&v)) return BindValue{*b ? 1 : 0};
            return std::nullopt;
        case ValueKind::Float:
            if (std::holds_alternative<float>(v)) return v;
            if (auto* i = std::get_if<int>(&v)) return BindValue{static_cast<float>(*i)};
            // A bool ends here: true converts to 1 for an Int but to nothing for a Float.
            return std::nullopt;
        // Passing None keeps ints as digits, and an empty value becomes an empty string instead of
        // a failure.
        case ValueKind::String: return BindValue{formatBindValue(v, ValueKind::None)};
        default: return std::nullopt;
    }
}

}  // namespace rh
