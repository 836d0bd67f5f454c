#include "app/game_setup.h"
#include "platform/backend/web/web_services.h"

namespace app {

// The browser has no data folder: the store is the page's own storage, whatever folder is named.
// Native copies share a folder; the browser keeps no folder lock, so readOnly is never asked for.
std::unique_ptr<rh::KeyValueStore> openGameStore(const std::string&, rh::Log& log, bool) {
    return rh::web::openWebStore(log);
}

}  // namespace app
