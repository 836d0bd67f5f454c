#include "app/game_setup.h"
#include "platform/backend/web/web_services.h"
#include "shared/level_records.h"

namespace app {

// The browser has no data folder: the store is the page's own storage, whatever folder is named.
// Native copies share a folder; the browser keeps no folder lock, so readOnly is never asked for.
// The unlocked level and each level's best stars are the player's progress: a second tab saving
// its settings never takes them back.
std::unique_ptr<rh::KeyValueStore> openGameStore(const std::string&, rh::Log& log, bool) {
    std::set<std::string, std::less<>> progress = {"unlockLevel"};
    for (int level = 1; level <= 8; ++level) progress.insert(bestStarsKey(level));
    return rh::web::openWebStore(log, progress);
}

}  // namespace app
