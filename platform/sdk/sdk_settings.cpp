/*
 * Turns a key and its text value into a change of one settings field. Each branch parses first and
 * assigns only after the value has passed its checks, which is how a rejected value leaves the old
 * one in place.
 */
#include "platform/sdk/sdk_settings.h"

#include <cmath>

#include "platform/core/number_text.h"

namespace rh {

namespace {
bool parseFloat(std::string_view v, float& out) {
    float f = 0;
    // Infinity and NaN are refused here because the callers' range checks would let NaN through:
    // both f < 0 and f > 1 are false for it.
    if (!parseNumber(v, f) || !std::isfinite(f)) return false;
    out = f;
    return true;
}

bool parseBool(std::string_view v, bool& out) {
    if (v == "true") out = true;
    else if (v == "false") out = false;
    else return false;
    return true;
}

std::string_view unquote(std::string_view v) {
    // The size check keeps a lone quote mark from counting as both ends. "ID" in quotes becomes
    // ID, a bare ID stays as it is, and a pair of quotes with nothing between gives an empty
    // string.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}
}  // namespace

bool SdkSettings::set(std::string_view key, std::string_view value, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const std::string k(key);
    if (key == "ads.interstitial.fill") {
        float f;
        if (!parseFloat(value, f) || f < 0 || f > 1) return fail(k + " wants a number from 0 to 1");
        interstitialFill = f;
    } else if (key == "ads.rewarded.load_seconds") {
        float f;
        if (!parseFloat(value, f) || f < 0) return fail(k + " wants seconds, 0 or more");
        rewardedLoadSeconds = f;
    } else if (key == "ads.show_seconds") {
        float f;
        if (!parseFloat(value, f)) return fail(k + " wants seconds (negative: no end)");
        showSeconds = f;
    } else if (key == "ads.auto_close") {
        if (!parseBool(value, autoClose)) return fail(k + " wants true or false");
    } else if (key == "ads.banner_unit") {
        bannerUnit = std::string(unquote(value));
    } else if (key == "banner.fail") {
        if (!parseBool(value, bannerFail)) return fail(k + " wants true or false");
    } else if (key == "analytics.fail") {
        if (!parseBool(value, analyticsFail)) return fail(k + " wants true or false");
    } else {
        return fail("unknown SDK setting " + k);
    }
    return true;
}

}  // namespace rh
