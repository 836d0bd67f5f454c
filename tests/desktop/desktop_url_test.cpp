// Opening addresses: which ones reach the desktop's opener and with what arguments. Nothing is
// started here: the spawn is a recorder.
#include <gtest/gtest.h>

#include "platform/backend/desktop/desktop_url.h"
#include "support/engine_fixture.h"

namespace {

using namespace rh;
using rh::desktop::DesktopUrl;
using rh::desktop::openUrlArguments;

// An accepted address must come back as exactly two elements, the opener and the address
// unchanged. Characters such as $( ), ; and | therefore stay inside one argument, while an address
// with a space or a line break is refused whole, not trimmed or split.
TEST(OpenUrlArguments, OpensWebAndMailAddressesAsOneArgumentAndRefusesTheRest) {
    using Argv = std::vector<std::string>;
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://reefhunt.example/privacy", true},
        {"http://reefhunt.example/a?b=c&d=$(reboot);`id`|x", true},
        {"HTTPS://reefhunt.example/", true},
        {"mailto:support@reefhunt.example", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"-e", false},
        {"--help https://reefhunt.example/", false},
        {"https://", false},
        {"mailto:", false},
        {"https://reefhunt.example/a b", false},
        {"https://reefhunt.example/\nfile:///etc/passwd", false},
        {"market://details?id=reefhunt", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) {
        auto argv = openUrlArguments(url);
        EXPECT_EQ(argv.has_value(), opens) << url;
        if (argv) {
            EXPECT_EQ(*argv, (Argv{"xdg-open", url})) << url;
        }
    }
}

// The recorder uses spawned and spawnError, which are declared after opener and so are constructed
// later. It may run only once the whole fixture exists, as it does when a test calls openUrl.
class DesktopUrlTest : public rh::test::EngineFixture {
protected:
    DesktopUrl opener{engine, [this](const std::vector<std::string>& argv, std::string& error) {
                          spawned.push_back(argv);
                          // An empty spawnError stands for a successful start; a test that fills
                          // it makes each later spawn fail with that text.
                          error = spawnError;
                          return spawnError.empty();
                      }};
    std::vector<std::vector<std::string>> spawned;
    std::string spawnError;
};

TEST_F(DesktopUrlTest, TracesEveryCallAndSpawnsOnlyAllowedAddresses) {
    opener.openUrl("https://reefhunt.example/rate");
    opener.openUrl("javascript:alert(1)");
    EXPECT_TRUE(traced(formatTraceCall("url.open", {"https://reefhunt.example/rate"})));
    EXPECT_TRUE(traced(formatTraceCall("url.open", {"javascript:alert(1)"})));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://reefhunt.example/rate"}));
    // The single line is the refusal checked next, so an address that opens must log nothing.
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_TRUE(logged("url.open: refused javascript:alert(1) (only http, https and mailto addresses open)"));
}

TEST_F(DesktopUrlTest, OpenerThatCannotStartIsOneLogLine) {
    spawnError = "No such file or directory";
    opener.openUrl("mailto:support@reefhunt.example");
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_TRUE(logged("url.open: xdg-open did not start (No such file or directory)"));
}

// Unlike the fixture's tests this calls the real spawnDetached, with a program name that should
// not exist. A failed start has to come back to the caller as false with a reason in error, which
// is the text openUrl puts in its log line.
TEST(SpawnDetached, MissingProgramIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(rh::desktop::spawnDetached({"reefhunt-no-such-opener", "https://x.example/"}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
