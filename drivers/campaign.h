#pragma once
// `reefhunt --campaign`, a hidden mode for the kill test: the bot plays menu → level → home over
// and over on the store of the data folder, never clearing it, so a process killed at any moment
// and started again on the same folder must find its progress where it left it.
#include <iosfwd>

#include "platform/core/engine.h"

namespace drivers {

// The store key counting finished rounds; it only ever grows.
inline constexpr const char* kCampaignRoundsKey = "campaignRounds";

// Every this many frames the campaign says "frame N".
inline constexpr int kCampaignFrameLine = 10;

// Plays until the game quits or `rounds` rounds are done (0: no limit). One line a round:
// "round N level L unlockLevel U", and "frame N" every kCampaignFrameLine frames. Returns 0.
int runCampaign(rh::Engine& engine, std::ostream& out, int rounds = 0);

}  // namespace drivers
