// Real downloads through libcurl against a server on the loopback interface: no internet needed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "desktop/loopback_http_server.h"
#include "platform/backend/desktop/desktop_web_text.h"
#include "support/engine_fixture.h"

namespace {

using namespace rh;
using rh::desktop::DesktopWebText;
using rh::desktop::WebTextOptions;
using rh::test::HttpAnswer;
using rh::test::LoopbackHttpServer;

// Installs the download service on the fixture's engine and runs frames until the answers are in.
// start() goes first, because get() asks the engine for the service. Requests finish during frames
// and not inside get(), so a test calls get(), then waitFor(), and reads the request after that.
class DesktopWebTextTest : public rh::test::EngineFixture {
protected:
    void start(WebTextOptions options = {}) { service = DesktopWebText::install(engine, options); }

    std::shared_ptr<WebTextRequest> get(const std::string& url) { return engine.service<WebTextService>()->get(url); }

    // Frames until every request is done, or a generous real-time limit passes.
    void waitFor(const std::vector<std::shared_ptr<WebTextRequest>>& requests) {
        // On running out of time this returns quietly, so callers still have to check done.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto allDone = [&] {
            for (auto& r : requests)
                if (!r->done) return false;
            return true;
        };
        while (!allDone() && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::shared_ptr<DesktopWebText> service;
};

TEST_F(DesktopWebTextTest, AnswersFromTheServerArriveOnALaterFrame) {
    // /moved is followed to its text, while /to-file redirects out of HTTP and must fail. /binary
    // gives its length because a plain C string would end at the zero byte and send just PK.
    LoopbackHttpServer server({
        {"/privacy.txt", {"200 OK", "Privacy \xC3\xA9t\xC3\xA9", ""}},
        {"/busy", {"503 Service Unavailable", "come back later", ""}},
        {"/moved", {"302 Found", "", "Location: /privacy.txt\r\n"}},
        {"/to-file", {"302 Found", "", "Location: file:///etc/passwd\r\n"}},
        {"/binary", {"200 OK", std::string("PK\0\x03", 4), ""}},
    });
    start();
    struct Case {
        std::string path;
        bool ok;
        std::string textOrError;  // empty: any error
    };
    const std::vector<Case> cases = {
        {"/privacy.txt", true, "Privacy \xC3\xA9t\xC3\xA9"},
        {"/missing.txt", false, "HTTP 404"},
        {"/busy", false, "HTTP 503"},
        {"/moved", true, "Privacy \xC3\xA9t\xC3\xA9"},
        {"/to-file", false, ""},
        {"/binary", false, "the reply is not text"},
    };
    std::vector<std::shared_ptr<WebTextRequest>> requests;
    for (const auto& c : cases) {
        requests.push_back(get(server.url(c.path)));
        EXPECT_TRUE(traced(formatTraceCall("web.get", {server.url(c.path)}))) << c.path;
    }
    // Even a fast answer is handed over by the frame loop, never inside the call.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (auto& r : requests) EXPECT_FALSE(r->done);
    waitFor(requests);
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& r = *requests[i];
        ASSERT_TRUE(r.done) << c.path;
        EXPECT_EQ(r.ok, c.ok) << c.path << ": " << r.error;
        if (c.ok) {
            EXPECT_EQ(r.text, c.textOrError) << c.path;
        } else {
            // A failed request has no text even when the server sent some: /busy comes with a
            // body, and it is not passed on.
            EXPECT_EQ(r.text, "") << c.path;
            EXPECT_FALSE(r.error.empty()) << c.path;
            if (!c.textOrError.empty()) {
                EXPECT_EQ(r.error, c.textOrError) << c.path;
            }
        }
    }
    EXPECT_EQ(service->pending(), 0u);
}

// Whatever a server puts in its status line or headers, the error is a short text of our own:
// never its reason phrase, never a control character, and an oversized header says so.
TEST_F(DesktopWebTextTest, ErrorsNameTheStatusAndNeverCarryTheServersWords) {
    std::string manyHeaders;
    // Forty lines of about 9 KB make some 360 KB, so this header is too large by its number of
    // lines, where /huge-header is too large by a single line of 1 MB.
    for (int i = 0; i < 40; ++i) manyHeaders += "X-Filler-" + std::to_string(i) + ": " + std::string(9000, 'f') + "\r\n";
    // /long-reason-ok has a success status and a body, yet its 200 KB status line must fail the
    // download: a good status does not excuse the size.
    LoopbackHttpServer server({
        {"/injected", {"503 Busy\rInjected", "", ""}},
        {"/long-reason", {"503 " + std::string(200 * 1024, 'r'), "", ""}},
        {"/long-reason-ok", {"200 " + std::string(200 * 1024, 'r'), "text", ""}},
        {"/huge-header", {"200 OK", "text", "X-Huge: " + std::string(1024 * 1024, 'h') + "\r\n"}},
        {"/many-headers", {"200 OK", "text", manyHeaders}},
        {"/teapot", {"418 I'm a teapot", "", ""}},
        {"/no-reason", {"404", "", ""}},
        {"/big-but-fine", {"200 OK", "text", "X-Big: " + std::string(8000, 'b') + "\r\n"}},
    });
    start();
    struct Case {
        std::string path;
        std::string error;  // empty: the download succeeds with "text"
    };
    const std::vector<Case> cases = {
        {"/injected", "HTTP 503"},
        {"/long-reason", "response header too large"},
        {"/long-reason-ok", "response header too large"},
        {"/huge-header", "response header too large"},
        {"/many-headers", "response header too large"},
        {"/teapot", "HTTP 418"},
        {"/no-reason", "HTTP 404"},
        {"/missing.txt", "HTTP 404"},
        {"/big-but-fine", ""},
    };
    std::vector<std::shared_ptr<WebTextRequest>> requests;
    for (const auto& c : cases) requests.push_back(get(server.url(c.path)));
    waitFor(requests);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const WebTextRequest& r = *requests[i];
        ASSERT_TRUE(r.done) << c.path;
        EXPECT_EQ(r.ok, c.error.empty()) << c.path << ": " << r.error.substr(0, 80);
        EXPECT_EQ(r.error, c.error) << c.path;
        if (c.error.empty()) {
            EXPECT_EQ(r.text, "text") << c.path;
        }
    }
}

TEST_F(DesktopWebTextTest, LongAnswerIsCutAtSixteenKilobytesOnACharacterBoundary) {
    // One ASCII byte, then two-byte characters: byte 16384 falls inside a character.
    std::string body = "a";
    // The body is 1 + 2 x 50000 = 100001 bytes, far past the limit. Two-byte characters start at
    // offsets 1, 3, 5 and on to 16383, so a plain cut after 16384 bytes would keep half of the
    // last one; dropping that half leaves 1 + 2 x 8191 = 16383. The shortened answer still counts
    // as a success.
    for (int i = 0; i < 50000; ++i) body += "\xC3\xA9";
    LoopbackHttpServer server({{"/long.txt", {"200 OK", body, ""}}});
    start();
    auto r = get(server.url("/long.txt"));
    waitFor({r});
    ASSERT_TRUE(r->done);
    ASSERT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->text.size(), 16383u);
    EXPECT_EQ(r->text, body.substr(0, 16383));
}

TEST_F(DesktopWebTextTest, SilentServerTimesOutAndClosedPortIsRefused) {
    int silentPort = 0, closedPort = 0;
    // The system completes connections for a listening socket by itself, so connecting works with
    // no accept() call, and it is the 300 ms total limit that runs out, not the 1000 ms one for
    // connecting.
    int silent = rh::test::loopbackSocket(true, silentPort);   // accepts the connection, never answers
    int closed = rh::test::loopbackSocket(false, closedPort);  // bound, not listening: refused
    WebTextOptions options;
    options.connectTimeoutMs = 1000;
    options.totalTimeoutMs = 300;
    start(options);
    auto timedOut = get("http://127.0.0.1:" + std::to_string(silentPort) + "/privacy.txt");
    auto refused = get("http://127.0.0.1:" + std::to_string(closedPort) + "/privacy.txt");
    waitFor({timedOut, refused});
    // Both sockets stay open until the requests end, which keeps their ports taken. They are
    // closed before the ASSERT because a failing one leaves the test at once.
    close(silent);
    close(closed);
    ASSERT_TRUE(timedOut->done && refused->done);
    EXPECT_FALSE(timedOut->ok);
    EXPECT_NE(timedOut->error.find("timed out"), std::string::npos) << timedOut->error;
    EXPECT_FALSE(refused->ok);
    EXPECT_NE(refused->error.find("connect"), std::string::npos) << refused->error;
}

TEST_F(DesktopWebTextTest, OnlyHttpAndHttpsAreFetched) {
    start();
    const std::vector<std::string> urls = {"file:///etc/passwd", "FILE:///etc/passwd", "ftp://127.0.0.1/x",
                                           "gopher://127.0.0.1/", "/etc/passwd", ""};
    std::vector<std::shared_ptr<WebTextRequest>> requests;
    for (const auto& u : urls) requests.push_back(get(u));
    for (auto& r : requests) EXPECT_FALSE(r->done);
    // Even a refusal waits for a frame, and one is enough since nothing is downloaded.
    frames(1);
    for (size_t i = 0; i < urls.size(); ++i) {
        ASSERT_TRUE(requests[i]->done) << urls[i];
        EXPECT_FALSE(requests[i]->ok) << urls[i];
        EXPECT_EQ(requests[i]->text, "") << urls[i];
        EXPECT_EQ(requests[i]->error, "only http and https addresses are fetched") << urls[i];
    }
}

TEST(DesktopWebTextShutdown, DownloadInFlightIsAbortedWithoutWaitingForItsTimeout) {
    int port = 0;
    int silent = rh::test::loopbackSocket(true, port);
    std::shared_ptr<WebTextRequest> request;
    auto begin = std::chrono::steady_clock::now();
    // A timeout no machine reaches by being slow: waiting for it would show as ten minutes.
    WebTextOptions options;
    options.connectTimeoutMs = options.totalTimeoutMs = 600000;
    {
        // The engine lives in this block so that its destructor runs, and is timed, before the
        // checks; that is why the test makes its own engine rather than using the fixture.
        Engine engine;
        DesktopWebText::install(engine, options);
        request = engine.service<WebTextService>()->get("http://127.0.0.1:" + std::to_string(port) + "/");
        // Gives the download time to start, so that it is under way when the engine goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        engine.frame(1.0 / 60.0);
    }
    auto took = std::chrono::steady_clock::now() - begin;
    close(silent);
    // The request outlives the engine and is left unfinished: shutdown does not report it as done.
    EXPECT_FALSE(request->done);
    // This is half of the 600 second timeout: a slow machine stays well under it, and waiting for
    // the timeout would go well over.
    EXPECT_LT(took, std::chrono::seconds(300));
}

}  // namespace
