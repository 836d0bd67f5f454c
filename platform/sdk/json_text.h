#pragma once
// Just enough JSON for the stand-in SDKs' files: quoting text, and reading back the flat objects
// (text, number and boolean members) they write, one per line.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace rh {

std::string jsonQuote(std::string_view text);

using JsonScalar = std::variant<std::string, double, bool>;
using JsonFlatObject = std::map<std::string, JsonScalar, std::less<>>;

// nullopt for anything that is not one flat object.
std::optional<JsonFlatObject> parseFlatJsonObject(std::string_view line);

}  // namespace rh
