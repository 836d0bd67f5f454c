/*
 * Keeps the game's saved values in memory and writes them to one storage item as a whole image.
 * Opening fills the cache from that item or falls back to defaults; setters change only the cache
 * and note the key. A commit reads the item again, lays the noted keys over it, takes the result
 * as the new cache and writes it. The notes are dropped only when the write succeeds.
 */
#include "platform/backend/web/logic/web_store.h"

#include "platform/backend/web/logic/store_image.h"

#include <algorithm>
#include <variant>

namespace rh::web {

WebStore::WebStore(std::shared_ptr<BrowserStorage> storage, Log& log, std::string item)
    : storage_(std::move(storage)), log_(log), item_(std::move(item)) {}

std::unique_ptr<WebStore> WebStore::open(std::shared_ptr<BrowserStorage> storage, Log& log, std::string item) {
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<WebStore> store(new WebStore(std::move(storage), log, std::move(item)));
    BrowserStorage::Read saved = store->storage_->read(store->item_);
    if (!saved.available) {
        // From here on `commit` returns at once, and the values live in the cache alone.
        store->persistent_ = false;
        log.write("Store: the browser keeps no saved data here (" + saved.error +
                  "); progress lasts until the page closes");
        return store;
    }
    if (!saved.value) return store;  // a first visit
    StoreImageRead read = readStoreImage(*saved.value, store->cache_);
    if (!read.recognised) {
        std::string error;
        const std::string aside = store->item_ + ".bad";
        bool kept = store->storage_->write(aside, *saved.value, error);
        log.write("Store: the saved data is not a store of ours; " +
                  (kept ? "kept aside as " + aside : "it could not be kept aside (" + error + ")") +
                  ", starting with defaults");
        // Written over at once, so the next visit does not meet it again.
        store->dirty_ = true;
        store->commit();
    } else if (read.badEntries > 0) {
        log.write("Store: " + std::to_string(read.badEntries) +
                  (read.badEntries == 1 ? " saved value was" : " saved values were") +
                  " unreadable and read as the default");
    }
    return store;
}

WebStore::~WebStore() { commit(); }

// `cleared_` makes the next merge ignore the saved item, so the keys in it do not come back.
void WebStore::deleteAll() {
    if (!cache_.clear()) return;
    dirty_ = true;
    cleared_ = true;
}

MemoryStore WebStore::merged() {
    MemoryStore saved;
    BrowserStorage::Read now = storage_->read(item_);
    // Unreadable or not ours: nothing to keep, this tab's store is written whole.
    if (cleared_ || !now.available || !now.value || !readStoreImage(*now.value, saved).recognised) return cache_;
    MemoryStore out = saved;
    // The set holds names only; a written key missing from the cache was deleted here, so it is
    // erased from the result too.
    for (const std::string& key : written_) {
        if (const StoreValue* ours = cache_.find(key))
            out.assign(key, *ours);
        else
            out.erase(key);
    }
    // Runs after this tab's writes and can override them: with 7 saved and 5 set here, 7 stays.
    // Values that are not both ints keep the result of the loop above.
    for (const std::string& key : progressKeys_) {
        const StoreValue* theirs = saved.find(key);
        const StoreValue* mine = cache_.find(key);
        // Missing on one side: deleted here (a reset), or not known to one of the tabs yet.
        if (!theirs || !mine) continue;
        const int* a = std::get_if<int>(theirs);
        const int* b = std::get_if<int>(mine);
        if (a && b) out.assign(key, std::max(*a, *b));
    }
    return out;
}

void WebStore::commit() {
    if (!dirty_ || !persistent_) return;
    // The merged store becomes the cache even if the write then fails; `written_` still names this
    // tab's keys, so the retry puts them on top again.
    cache_ = merged();
    std::string error;
    if (storage_->write(item_, writeStoreImage(cache_), error)) {
        dirty_ = false;
        written_.clear();
        cleared_ = false;
        if (commitFailing_) log_.write("Store: saving works again");
        commitFailing_ = false;
        return;
    }
    // Kept dirty: the next frame's commit tries again with everything since.
    if (!commitFailing_) log_.write("Store: the browser refused to save (" + error + "); will retry");
    commitFailing_ = true;
}

}  // namespace rh::web
