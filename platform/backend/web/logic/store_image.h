#pragma once
// The browser store's saved form: every key and value as one plain-ASCII text, which the page
// keeps as a single localStorage item. One item means one write per commit, and the browser
// replaces an item whole, so a tab closed at any instant leaves the old store or the new one.
//
//   reefhunt-store 1
//   i <key> <decimal>
//   f <key> <8 hex digits: the float's bits, so -0, NaN payloads and denormals come back exact>
//   s <key> <text>
//
// Keys and texts escape every byte outside printable ASCII, the space and the backslash as \xHH,
// so any bytes (NUL and invalid UTF-8 included) survive the trip through JavaScript strings.
#include <string>
#include <string_view>

#include "platform/core/memory_store.h"

namespace rh::web {

std::string writeStoreImage(const MemoryStore& store);

struct StoreImageRead {
    bool recognised = false;  // false: not a store of ours at all (nothing was read)
    int badEntries = 0;       // lines that could not be read; their keys read as their defaults
};

// Fills `into` (which should be empty) with every entry that reads back; a line that does not
// is skipped alone, so one damaged value costs that key and nothing else.
StoreImageRead readStoreImage(std::string_view text, MemoryStore& into);

}  // namespace rh::web
