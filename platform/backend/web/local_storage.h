#pragma once
// The page's localStorage as the browser store's storage: synchronous, kept by the browser over
// reloads and closed tabs for this site, and written whole per item.
#include "platform/backend/web/logic/web_store.h"

namespace rh::web {

class LocalStorage : public BrowserStorage {
public:
    Read read(const std::string& item) override;
    bool write(const std::string& item, const std::string& value, std::string& error) override;
};

}  // namespace rh::web
