/*
 * Looks up one switch in a query string by cutting it at each "&", and builds the test clock check
 * on that lookup.
 */
#include "platform/backend/web/logic/page_query.h"

namespace rh::web {

std::optional<std::string> queryValue(std::string_view search, std::string_view key) {
    if (!search.empty() && search.front() == '?') search.remove_prefix(1);
    while (!search.empty()) {
        const size_t amp = search.find('&');
        std::string_view pair = search.substr(0, amp);
        search = amp == std::string_view::npos ? std::string_view() : search.substr(amp + 1);
        const size_t eq = pair.find('=');
        // Without "=", `eq` is npos and the whole pair is the name, so "b" matches as a bare key;
        // the first match wins.
        if (pair.substr(0, eq) != key) continue;
        return std::string(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    }
    return std::nullopt;
}

bool testClockAsked(std::string_view search) { return queryValue(search, "clock") == "test"; }

}  // namespace rh::web
