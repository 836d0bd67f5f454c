/*
 * Opens the player's store as the SQLite file prefs.db in the data folder.
 */
#include "app/game_setup.h"
#include "platform/backend/sqlite/sqlite_store.h"

namespace app {

std::unique_ptr<rh::KeyValueStore> openGameStore(const std::string& dataDir, rh::Log& log, bool readOnly) {
    // An empty folder must stay an empty path; joined, it would name /prefs.db at the filesystem
    // root.
    return rh::SqliteStore::open(dataDir.empty() ? std::string() : dataDir + "/prefs.db", log,
                                 readOnly ? rh::SqliteStore::Access::readOnly : rh::SqliteStore::Access::readWrite);
}

}  // namespace app
