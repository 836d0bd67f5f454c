/*
 * Serves web text requests from the scripted settings. get() settles the answer at once, then
 * delivers it through a posted UI event, so the caller holds the request before relying on its
 * result.
 */
#include "platform/backend/common/fallback_web_text.h"

#include "platform/core/engine.h"

namespace rh {
namespace {

enum class Outcome { Reply, Fail, Stall, NotFound };

struct Answer {
    Outcome outcome = Outcome::NotFound;
    std::string body;
};

// Exact entries first, then "*"; at one key a failure beats a stall beats a reply.
Answer lookUp(const FallbackSettings& s, const std::string& url) {
    // Both checks on the exact URL finish before "*" is tried, so a URL with its own reply
    // succeeds even when "*" is listed in webFailures.
    for (const std::string& key : {url, std::string("*")}) {
        if (s.webFailures.count(key)) return {Outcome::Fail, {}};
        if (s.webStalls.count(key)) return {Outcome::Stall, {}};
        auto it = s.webReplies.find(key);
        if (it != s.webReplies.end()) return {Outcome::Reply, it->second};
    }
    return {};
}

}  // namespace

std::shared_ptr<WebTextRequest> FallbackWebText::get(const std::string& url) {
    engine_.trace().write(formatTraceCall("web.get", {url}));
    auto request = std::make_shared<WebTextRequest>();

    Answer answer;
    if (!settings_->networkReachable) {
        answer.outcome = Outcome::Fail;
        answer.body = "network not reachable";
    } else {
        answer = lookUp(*settings_, url);
        if (answer.outcome == Outcome::Fail) answer.body = "could not connect to " + url;
    }
    // Nothing is posted for a stall, so the request stays unfinished, though the call has been
    // traced.
    if (answer.outcome == Outcome::Stall) return request;

    // The lambda shares ownership, keeping the request alive if the caller drops it; mutable lets
    // the body be moved out.
    engine_.postUiEvent([request, answer = std::move(answer)]() mutable {
        switch (answer.outcome) {
            case Outcome::Reply:
                completeWebText(*request, std::move(answer.body));
                break;
            case Outcome::NotFound:
                failWebText(*request, "404 Not Found");
                break;
            // Only Fail gets here, with the message chosen above, as a stall has already returned.
            default:
                failWebText(*request, std::move(answer.body));
                break;
        }
    });
    return request;
}

}  // namespace rh
