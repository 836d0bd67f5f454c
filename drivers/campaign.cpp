#include "drivers/campaign.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "drivers/autoplay.h"

namespace drivers {

int runCampaign(rh::Engine& engine, std::ostream& out, int rounds) {
    // The kill test picks its moment in game frames from these lines, so a busy machine moves
    // the kill in wall time, never in the game.
    AutoplayBot bot(engine, [&out](rh::Engine& e, double dt) {
        e.frame(dt);
        if (e.frameCount() % kCampaignFrameLine == 0) out << "frame " << e.frameCount() << std::endl;
        return true;
    });
    rh::KeyValueStore& store = engine.store();
    for (int done = 0; (rounds == 0 || done < rounds) && !engine.quitRequested(); ++done) {
        // The frontier level, so each round can move the progress on; the last one over and over.
        const int level = std::clamp(store.getInt("unlockLevel", 1), 1, 8);
        std::ostringstream levelLines;
        bot.play(level, level, levelLines);
        const int round = store.getInt(kCampaignRoundsKey, 0) + 1;
        store.setInt(kCampaignRoundsKey, round);
        store.commit();
        out << "round " << round << " level " << level << " unlockLevel " << store.getInt("unlockLevel", 1)
            << std::endl;
    }
    return 0;
}

}  // namespace drivers
