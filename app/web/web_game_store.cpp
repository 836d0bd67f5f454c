#include "app/game_setup.h"
#include "platform/backend/web/web_services.h"

namespace app {

// The browser has no data folder: the store is the page's own storage, whatever folder is named.
// The unlocked level is the player's progress: a second tab saving its settings never takes it
// back.
std::unique_ptr<rh::KeyValueStore> openGameStore(const std::string&, rh::Log& log) {
    return rh::web::openWebStore(log, {"unlockLevel"});
}

}  // namespace app
