/*
 * Pairs each web text request with the outcome the page reports for its id and completes it later,
 * from deliver(). finish() only queues, so no request is completed inside the fetch's own
 * callback.
 */
#include "platform/backend/web/logic/web_text_inbox.h"

namespace rh::web {

int WebTextInbox::add(std::shared_ptr<WebTextRequest> request) {
    // Ids rise and are not reused, so a late outcome cannot reach a newer request.
    const int id = nextId_++;
    requests_.emplace(id, std::move(request));
    return id;
}

void WebTextInbox::finish(int id, FetchOutcome outcome) {
    if (requests_.count(id)) finished_.emplace_back(id, std::move(outcome));
}

void WebTextInbox::deliver() {
    std::vector<std::pair<int, FetchOutcome>> ready;
    // Taken out first, so an outcome that comes in while these are completed waits for the next
    // call and does not disturb the loop.
    ready.swap(finished_);
    for (auto& [id, outcome] : ready) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;  // a second outcome for one request
        WebTextRequest& request = *it->second;
        if (!outcome.error.empty()) {
            failWebText(request, std::move(outcome.error));
        } else if (outcome.status < 200 || outcome.status > 299) {
            failWebText(request, std::to_string(outcome.status) +
                                     (outcome.statusText.empty() ? "" : " " + outcome.statusText));
        } else {
            std::string& body = outcome.body;
            // With a limit of 4, "abcé" is 5 bytes and byte 4 is the second half of the é; the cut
            // steps back to 3 and keeps "abc".
            if (body.size() > maxBytes_) {
                // Step back over continuation bytes so the cut never splits a character.
                std::size_t cut = maxBytes_;
                while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
                body.resize(cut);
            }
            completeWebText(request, std::move(body));
        }
        requests_.erase(it);
    }
}

}  // namespace rh::web
