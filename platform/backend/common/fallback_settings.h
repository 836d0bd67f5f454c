#pragma once
// What the fallback device services answer (all of them headless; the services a target has real
// versions of replace theirs). Tests and scenarios change these at any time; every service reads
// them on each call, so a change applies from the next call on.
#include <map>
#include <set>
#include <string>

namespace rh {

struct FallbackSettings {
    // The screen: a 1920 x 1080 landscape phone at 480 dpi, i.e. 640 x 360 density-independent.
    int screenWidth = 1920;
    int screenHeight = 1080;
    // The device's own card over the game (ScreenService::covered).
    bool screenCovered = false;
    float dpi = 480;

    // Reachable means a local-area network; false means no network at all.
    bool networkReachable = true;

    // Web text replies by exact URL; the URL "*" stands for any URL without an entry of its own.
    // A URL in webFailures fails; exact entries win over "*", and a failure wins over a reply
    // for the same key. A URL matched by nothing fails with "404 Not Found". Without a
    // network every request fails.
    std::map<std::string, std::string> webReplies;
    std::set<std::string> webFailures;
    // Requests for these URLs ("*" = any) never finish, like a server that never answers.
    std::set<std::string> webStalls;

    // The quality table: its size, and the level a run starts at (read once, at install).
    int qualityLevelCount = 6;
    int defaultQualityLevel = 5;

    std::string productName = "Reef Hunt";
    std::string identifier = "com.reefhunt.game";
    std::string platform = "Headless";
    std::string version = "1.0";
};

}  // namespace rh
