// notifications.jsonl as the game reads it at every start: the pending list and the listing,
// whatever the file holds.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/fuzz_input.h"
#include "platform/core/log.h"
#include "platform/sdk/file_notifications.h"

namespace {
const std::string& folder() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rh-fuzz-notes-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        return tmpl;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = folder();
    {
        std::ofstream out(dir + "/" + rh::FileNotifications::kFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    rh::Trace trace;
    rh::Log log;
    rh::FileNotifications notes(trace, dir, &log);
    notes.setClock([] { return int64_t{1700000000}; });
    for (const rh::PendingNotification& n : notes.pending()) {
        if (n.params.delay.count() != n.fireAt - n.scheduledAt) std::abort();
    }
    std::ostringstream listing;
    rh::listNotifications(dir, listing, 1700000000);
    // What the daily reminder does at start: cancel and schedule again.
    notes.cancel(1234);
    rh::NotificationParams p;
    p.id = 1234;
    p.delay = std::chrono::seconds(86400);
    notes.schedule(p);
    return 0;
}
