#pragma once
// Turns the game's moments into analytics events: forms the event names, echoes each event to
// the debug log through AdsUtility::log, and keeps every error of the analytics SDK away from
// the game. The SDK starts itself; nothing here initialises it or checks consent.
#include <cstdint>
#include <string>

class CustomAnalytics {
public:
    static void logLevelStarted(const std::string& levelNo);
    static void logLevelFailed(const std::string& levelNo);
    static void logLevelCompleted(const std::string& levelNo);
    static void logDesignEvent(const std::string& eventName);
    static void spent_virtual_currency(const std::string& currency, int32_t amount);
    static void earn_virtual_currency(const std::string& currency, int32_t amount);
    static void upgrade_item(const std::string& name, const std::string& details);

    CustomAnalytics() = delete;
};
