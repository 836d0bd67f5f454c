// What a browser download comes to once the frame loop delivers it: the desktop's limits and
// failure texts, applied to what fetch() reported.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/web/logic/web_text_inbox.h"

namespace {

using rh::web::FetchOutcome;
using rh::web::WebTextInbox;

TEST(WebTextInboxTest, OutcomesBecomeTextOrNamedFailures) {
    const std::string fish = "\xf0\x9f\x90\x9f";  // four bytes
    struct Case {
        const char* name;
        FetchOutcome outcome;
        bool ok;
        std::string result;  // the text, or the error
    };
    const std::string atLimit(16 * 1024, 'a');
    // An outcome lists status, reason, body and network error, and status 0 means no reply came.
    // The limit is 16384 bytes: 16382 letters plus a four-byte character make 16386, and cutting
    // at the limit would split that character, so it is dropped whole and 16382 bytes remain. The
    // binary body gives its length explicitly to keep the NUL inside it.
    const Case cases[] = {
        {"a reply", {200, "OK", "privacy text", ""}, true, "privacy text"},
        {"an empty reply", {204, "", "", ""}, true, ""},
        {"not found", {404, "Not Found", "<html>", ""}, false, "404 Not Found"},
        {"no reason over HTTP/2", {503, "", "", ""}, false, "503"},
        {"a redirect the browser did not follow", {302, "Found", "", ""}, false, "302 Found"},
        {"no reply at all", {0, "", "", "Failed to fetch"}, false, "Failed to fetch"},
        {"kept up to the limit", {200, "OK", atLimit + "bc", ""}, true, atLimit},
        {"cut before a split character", {200, "OK", std::string(16 * 1024 - 2, 'a') + fish, ""}, true,
         std::string(16 * 1024 - 2, 'a')},
        {"binary", {200, "OK", std::string("PK\0\3", 4), ""}, false, "the reply is not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebTextInbox inbox;
        auto request = std::make_shared<rh::WebTextRequest>();
        int id = inbox.add(request);
        // Finishing only stores the outcome under its id; the request itself changes in deliver,
        // so its owner sees results at one point in the frame.
        inbox.finish(id, c.outcome);
        EXPECT_FALSE(request->done) << "completed only by the frame loop";
        inbox.deliver();
        ASSERT_TRUE(request->done);
        EXPECT_EQ(request->ok, c.ok);
        EXPECT_EQ(c.ok ? request->text : request->error, c.result);
        EXPECT_EQ(inbox.pending(), 0u);
    }
}

TEST(WebTextInboxTest, RequestsFinishInAnyOrderAndStrayOutcomesAreIgnored) {
    WebTextInbox inbox;
    auto first = std::make_shared<rh::WebTextRequest>();
    auto second = std::make_shared<rh::WebTextRequest>();
    int a = inbox.add(first), b = inbox.add(second);
    inbox.finish(b, {200, "OK", "two", ""});
    // With ids of zero or more, this sum plus one equals neither id, so the outcome belongs to no
    // request.
    inbox.finish(a + b + 1, {200, "OK", "nobody's", ""});
    inbox.deliver();
    EXPECT_FALSE(first->done);
    EXPECT_EQ(second->text, "two");
    // The second request was already delivered and its id forgotten, so this late outcome must not
    // overwrite "two".
    inbox.finish(b, {200, "OK", "again", ""});  // the same request twice
    inbox.finish(a, {200, "OK", "one", ""});
    inbox.deliver();
    EXPECT_EQ(first->text, "one");
    EXPECT_EQ(second->text, "two");
    EXPECT_EQ(inbox.pending(), 0u);
}

}  // namespace
