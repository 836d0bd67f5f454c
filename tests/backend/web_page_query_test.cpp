// The switches a browser test gives the page in its address's query.
#include "platform/backend/web/logic/page_query.h"

#include <gtest/gtest.h>

namespace {

TEST(PageQuery, FindsKeysAndTheTestClock) {
    struct Case {
        const char* search;
        const char* key;
        // No value means the key is absent, while an empty string means it is present with nothing
        // after it, as for both "b" and "clock=".
        std::optional<std::string> value;
    } cases[] = {
        {"", "clock", std::nullopt},
        {"?clock=test", "clock", "test"},
        {"clock=test", "clock", "test"},
        {"?a=1&clock=test&b", "clock", "test"},
        {"?a=1&b", "b", ""},
        {"?clocks=test", "clock", std::nullopt},
        {"?xclock=test", "clock", std::nullopt},
        {"?clock=", "clock", ""},
    };
    // Names must match whole, so neither "clocks" nor "xclock" counts as "clock".
    for (const Case& c : cases) EXPECT_EQ(rh::web::queryValue(c.search, c.key), c.value) << c.search;
    EXPECT_TRUE(rh::web::testClockAsked("?clock=test"));
    EXPECT_TRUE(rh::web::testClockAsked("?x=1&clock=test"));
    // The key alone is not enough: "wall" is found but is not "test".
    EXPECT_FALSE(rh::web::testClockAsked("?clock=wall"));
    EXPECT_FALSE(rh::web::testClockAsked(""));
}

}  // namespace
