/*
 * Turns a received body or a failure into the final state of a download request, and starts
 * downloads for routines. A body is first cut to the size limit, then checked as UTF-8, and ends
 * as either text or an error. Routines poll `done`, so both outcomes set it.
 */
#include "platform/device/web_text_service.h"

#include "platform/core/engine.h"

namespace rh {
namespace {

// True when s is well-formed UTF-8 without NUL bytes: anything else is treated as a binary body.
bool isText(const std::string& s) {
    // Unsigned bytes keep values from 0x80 up positive for the comparisons and masks below.
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        unsigned char c = *p;
        if (c == 0) return false;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            // Smallest code point that needs this length; C0 80 decodes to 0, below 0x80, and is
            // rejected as overlong.
            min = 0x80;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its `extra` followers must all fit: a two-byte lead as the last byte
        // leaves 1 <= 1 and fails.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each follower adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last plane are not text either.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

}  // namespace

void completeWebText(WebTextRequest& request, std::string body) {
    if (body.size() > kMaxWebTextBytes) {
        // Step back over continuation bytes so the cut never splits a character.
        size_t cut = kMaxWebTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
        // A three-byte character starting at 65535 would cross the 65536 limit, so the cut moves
        // back to 65535. Cutting before the check matters: half a character would fail the whole
        // body, and bytes beyond the cut are not examined.
        body.resize(cut);
    }
    if (!isText(body)) {
        failWebText(request, "the reply is not text");
        return;
    }
    request.text = std::move(body);
    request.error.clear();
    request.ok = true;
    request.done = true;
}

void failWebText(WebTextRequest& request, std::string error) {
    request.text.clear();
    request.error = std::move(error);
    request.ok = false;
    request.done = true;
}

WebTextAwait webText(Engine& engine, const std::string& url) {
    if (auto* web = engine.service<WebTextService>()) {
        if (auto request = web->get(url)) return WebTextAwait(std::move(request));
    } else {
        engine.log().write("No web text service: the download of " + url + " fails");
    }
    // Also reached when the service returns no request, so the awaiter has an object to read.
    auto failed = std::make_shared<WebTextRequest>();
    failWebText(*failed, "no web text service");
    return WebTextAwait(std::move(failed));
}

}  // namespace rh
