#pragma once
// Our local-notification facility. The stand-in has no notification tray: pending notifications
// are kept, one JSON line each, in notifications.jsonl in the data folder, so they survive
// restarts and `reefhunt notifications` can list them. A notification whose time has come stays
// listed as due until it is cancelled or replaced. With no data folder they are kept in memory.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/sdk/local_notifications.h"

namespace rh {

class Log;
class Trace;

struct PendingNotification {
    NotificationParams params;
    int64_t scheduledAt = 0;  // seconds since the Unix epoch
    int64_t fireAt = 0;
};

class FileNotifications : public LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.jsonl";
    using Clock = std::function<int64_t()>;  // seconds since the Unix epoch

    // Entries that cannot be read or hold numbers out of range are dropped, with one line to
    // `log` when given.
    FileNotifications(Trace& trace, std::string dataDir, Log* log = nullptr);

    void cancel(int32_t id) override;
    void schedule(const NotificationParams& params) override;

    // What is pending now, in id order. Throws when the file exists but cannot be read.
    std::vector<PendingNotification> pending() const;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    std::string filePath() const;

private:
    void store(const std::vector<PendingNotification>& list);

    Trace& trace_;
    Log* log_;
    mutable bool loggedDropped_ = false;
    std::string dataDir_;
    Clock clock_;
    std::vector<PendingNotification> memory_;  // without a data folder
};

// Reads the pending notifications of a data folder; lines that do not parse are skipped and
// counted in *skipped.
std::vector<PendingNotification> readPendingNotifications(const std::string& dataDir, int* skipped = nullptr);

// `reefhunt notifications`: prints what is pending in the data folder. 0 on success, 1 when the
// file cannot be read.
int listNotifications(const std::string& dataDir, std::ostream& out);
int listNotifications(const std::string& dataDir, std::ostream& out, int64_t now);

}  // namespace rh
