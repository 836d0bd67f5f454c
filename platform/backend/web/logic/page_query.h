#pragma once
// The page address's query (`location.search`, "?a=1&b"): the switches tests give the page.
#include <optional>
#include <string>
#include <string_view>

namespace rh::web {

// The value of `key` in `search` ("" for a bare key), or nothing when it is absent. The leading
// "?" is optional; values are taken as written (the switches are plain words).
std::optional<std::string> queryValue(std::string_view search, std::string_view key);

// "?clock=test": every frame advances exactly 1/60 s of game time, whatever the wall time.
bool testClockAsked(std::string_view search);

}  // namespace rh::web
