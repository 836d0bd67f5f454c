/*
 * Sends analytics events through one shared wrapper, so an SDK error reaches the caller neither as
 * an exception nor as a result. Each logging method puts its SDK call in a lambda and hands it to
 * contained, which looks the SDK up afresh from the current engine, runs the lambda and then
 * writes the echo line. After a failure the event is not sent again.
 */
#include "services/custom_analytics.h"

#include <exception>
#include <functional>

#include "platform/core/engine.h"
#include "platform/sdk/analytics.h"
#include "services/ads_utility.h"

namespace {

// Runs one SDK call and its success line; whatever the SDK throws ends up as one log line.
void contained(const std::function<void(rh::Analytics&)>& send, const std::string& successLine) {
    try {
        rh::Engine* e = rh::Engine::current();
        // Null without a current engine as well as without a registered SDK; the throw below sends
        // both cases down the same path as an SDK failure.
        rh::Analytics* sdk = e ? e->service<rh::Analytics>() : nullptr;
        if (!sdk) throw std::runtime_error("no analytics SDK");
        send(*sdk);
        // Runs after send, so an echo means the call returned without throwing. The currency and
        // upgrade events pass an empty line and leave no echo.
        if (!successLine.empty()) AdsUtility::log(successLine);
    } catch (const std::exception& ex) {
        AdsUtility::log(std::string("Analytics: Error in Analytics: ") + ex.what());
    } catch (...) {
        AdsUtility::log("Analytics: Error in Analytics: unknown error");
    }
}

}  // namespace

void CustomAnalytics::logLevelStarted(const std::string& levelNo) {
    // levelNo is appended as given: "1" sends level_started_1. Capturing by reference works
    // because contained runs the lambda before it returns.
    contained([&](rh::Analytics& a) { a.logEvent("level_started_" + levelNo); },
              "Analytics: level_started__" + levelNo);
}

void CustomAnalytics::logLevelFailed(const std::string& levelNo) {
    contained([&](rh::Analytics& a) { a.logEvent("level_failed_" + levelNo); },
              "Analytics: level_failed__" + levelNo);
}

void CustomAnalytics::logLevelCompleted(const std::string& levelNo) {
    contained([&](rh::Analytics& a) { a.logEvent("level_completed_" + levelNo); },
              "Analytics: level_completed_" + levelNo);
}

void CustomAnalytics::logDesignEvent(const std::string& eventName) {
    contained([&](rh::Analytics& a) { a.logEvent(eventName); }, "Analytics: " + eventName);
}

void CustomAnalytics::spent_virtual_currency(const std::string& currency, int32_t amount) {
    contained([&](rh::Analytics& a) { a.logEvent("spend_virtual_currency", currency, amount); }, "");
}

void CustomAnalytics::earn_virtual_currency(const std::string& currency, int32_t amount) {
    contained([&](rh::Analytics& a) { a.logEvent("earn_virtual_currency", currency, amount); }, "");
}

void CustomAnalytics::upgrade_item(const std::string& name, const std::string& details) {
    contained([&](rh::Analytics& a) { a.logEvent("item_updrade", name, details); }, "");
}
