/*
 * Keeps the pending notifications as a list that is read, changed and written back whole when
 * schedule or cancel alters it. readFile turns lines into entries through fromLine and store turns
 * entries into lines through toLine, so those two must agree on every key and text form. With no
 * data folder, pending and store work on memory_ instead. The listing functions go straight to
 * readFile and so write no trace or log lines.
 */
#include "platform/sdk/file_notifications.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/sdk/json_text.h"

namespace rh {

namespace {

int64_t systemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// {0, 200, 100} becomes "0,200,100". An empty pattern becomes an empty string, which patternFrom
// turns back into an empty pattern.
std::string patternText(const std::vector<int>& pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (i) out.push_back(',');
        out += std::to_string(pattern[i]);
    }
    return out;
}

std::vector<int> patternFrom(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        int v = 0;
        auto res = std::from_chars(part.data(), part.data() + part.size(), v);
        // A part counts only when all of it is a number that fits an int; others are left out
        // without failing the entry. "0,20ms,300" gives {0, 300}.
        if (res.ec == std::errc() && res.ptr == part.data() + part.size()) out.push_back(v);
    }
    return out;
}

// Channels are written with the stream's default six significant digits, so 0.3333333 is stored as
// 0.333333.
std::string colorText(const NotificationColor& c) {
    std::ostringstream out;
    out << c.r << ',' << c.g << ',' << c.b << ',' << c.a;
    return out.str();
}

// Fills the channels in order and stops at the first missing or unparsable part, leaving those
// after it at their defaults. "1,0.5" sets r and g, while b and a keep what NotificationColor
// starts with.
NotificationColor colorFrom(const std::string& text) {
    NotificationColor c;
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    std::stringstream in(text);
    std::string item;
    for (float* part : parts) {
        if (!std::getline(in, item, ',') || !parseNumber(item, *part)) break;
    }
    return c;
}

const char* importanceName(NotificationImportance i) {
    switch (i) {
    case NotificationImportance::Low: return "low";
    case NotificationImportance::High: return "high";
    case NotificationImportance::Max: return "max";
    default: return "default";
    }
}

// The reverse of importanceName. Any other text, including the empty string fromLine passes for an
// absent key, reads as Default.
NotificationImportance importanceFrom(const std::string& s) {
    if (s == "low") return NotificationImportance::Low;
    if (s == "high") return NotificationImportance::High;
    if (s == "max") return NotificationImportance::Max;
    return NotificationImportance::Default;
}

// Writes one flat object, because fromLine reads it back with parseFlatJsonObject; the pattern and
// the colours are packed into strings for that reason. The delay is not written, since it follows
// from the two times.
std::string toLine(const PendingNotification& n) {
    const NotificationParams& p = n.params;
    auto b = [](bool v) { return v ? "true" : "false"; };
    std::string s = "{";
    s += "\"id\":" + std::to_string(p.id);
    s += ",\"scheduledAt\":" + std::to_string(n.scheduledAt);
    s += ",\"fireAt\":" + std::to_string(n.fireAt);
    s += ",\"title\":" + jsonQuote(p.title);
    s += ",\"message\":" + jsonQuote(p.message);
    s += ",\"ticker\":" + jsonQuote(p.ticker);
    // The explicit std::string is needed because b returns a character pointer, and two pointers
    // cannot be joined with +.
    s += std::string(",\"sound\":") + b(p.sound);
    s += std::string(",\"vibrate\":") + b(p.vibrate);
    s += ",\"groupSummary\":" + jsonQuote(p.groupSummary);
    s += ",\"vibrationPattern\":" + jsonQuote(patternText(p.vibrationPattern));
    s += std::string(",\"light\":") + b(p.light);
    s += ",\"lightOnMs\":" + std::to_string(p.lightOnMs);
    s += ",\"lightOffMs\":" + std::to_string(p.lightOffMs);
    s += ",\"lightColor\":" + jsonQuote(colorText(p.lightColor));
    s += ",\"smallIcon\":" + jsonQuote(p.smallIcon);
    s += ",\"smallIconColor\":" + jsonQuote(colorText(p.smallIconColor));
    s += ",\"largeIcon\":" + jsonQuote(p.largeIcon);
    s += std::string(",\"executeMode\":") +
         (p.executeMode == NotificationExecuteMode::Inexact ? "\"inexact\"" : "\"exact\"");
    s += std::string(",\"importance\":\"") + importanceName(p.importance) + "\"";
    s += std::string(",\"repeat\":") + b(p.repeat);
    s += ",\"repeatInterval\":" + std::to_string(p.repeatInterval.count());
    s += ",\"callbackData\":" + jsonQuote(p.callbackData);
    s += "}";
    return s;
}

// Times beyond this (about 31,700 years either side of the epoch) are no notification of ours,
// and keeping them this small keeps their differences far from int64 overflow.
constexpr double kMaxSeconds = 1e12;

// A whole number within [lo, hi], or nothing; anything else would be an undefined conversion.
template <class T>
std::optional<T> wholeIn(std::optional<double> v, double lo, double hi) {
    // Written as a negated range test so that NaN, which fails both comparisons, is turned away as
    // well.
    if (!v || !(*v >= lo && *v <= hi)) return std::nullopt;
    return static_cast<T>(*v);
}

// Gives nothing when the line does not parse, when id or fireAt is missing, or when a numeric
// field is out of range or not a number. Text and flags are treated more gently: one that is
// absent or of the wrong type takes its fallback and the entry survives.
std::optional<PendingNotification> fromLine(const std::string& line) {
    auto obj = parseFlatJsonObject(line);
    if (!obj) return std::nullopt;
    auto num = [&](const char* k) -> std::optional<double> {
        auto it = obj->find(k);
        if (it == obj->end()) return std::nullopt;
        if (auto* d = std::get_if<double>(&it->second)) return *d;
        return std::nullopt;
    };
    auto str = [&](const char* k) {
        auto it = obj->find(k);
        if (it != obj->end())
            if (auto* s = std::get_if<std::string>(&it->second)) return *s;
        return std::string();
    };
    auto flag = [&](const char* k, bool fallback) {
        auto it = obj->find(k);
        if (it != obj->end())
            if (auto* v = std::get_if<bool>(&it->second)) return *v;
        return fallback;
    };
    // A field that is present must be in range; an absent one takes its default.
    auto optionalIn = [&](const char* k, double lo, double hi, auto fallback) -> std::optional<decltype(fallback)> {
        // Presence is asked separately because num returns nothing both for an absent key and for
        // one holding another type. Only the first may take the fallback; the second makes the
        // caller reject the line.
        if (!obj->contains(k)) return fallback;
        return wholeIn<decltype(fallback)>(num(k), lo, hi);
    };
    constexpr double kIntMin = std::numeric_limits<int32_t>::min();
    constexpr double kIntMax = std::numeric_limits<int32_t>::max();
    auto id = wholeIn<int32_t>(num("id"), kIntMin, kIntMax);
    auto fireAt = wholeIn<int64_t>(num("fireAt"), -kMaxSeconds, kMaxSeconds);
    if (!id || !fireAt) return std::nullopt;
    // Without a scheduling time the entry counts as scheduled at the moment it fires, which makes
    // its delay zero.
    auto scheduledAt = optionalIn("scheduledAt", -kMaxSeconds, kMaxSeconds, *fireAt);
    PendingNotification n;
    NotificationParams& p = n.params;
    auto lightOnMs = optionalIn("lightOnMs", kIntMin, kIntMax, p.lightOnMs);
    auto lightOffMs = optionalIn("lightOffMs", kIntMin, kIntMax, p.lightOffMs);
    auto repeatInterval = optionalIn("repeatInterval", -kMaxSeconds, kMaxSeconds, int64_t{0});
    if (!scheduledAt || !lightOnMs || !lightOffMs || !repeatInterval) return std::nullopt;
    p.id = *id;
    n.fireAt = *fireAt;
    n.scheduledAt = *scheduledAt;
    // Rebuilt from the two times: scheduledAt 1000 and fireAt 1060 give a delay of 60 seconds.
    // Both are already within kMaxSeconds here, so the subtraction cannot overflow.
    p.delay = std::chrono::seconds(n.fireAt - n.scheduledAt);
    p.title = str("title");
    p.message = str("message");
    p.ticker = str("ticker");
    p.sound = flag("sound", p.sound);
    p.vibrate = flag("vibrate", p.vibrate);
    p.groupSummary = str("groupSummary");
    p.vibrationPattern = patternFrom(str("vibrationPattern"));
    p.light = flag("light", p.light);
    p.lightOnMs = *lightOnMs;
    p.lightOffMs = *lightOffMs;
    p.lightColor = colorFrom(str("lightColor"));
    p.smallIcon = str("smallIcon");
    p.smallIconColor = colorFrom(str("smallIconColor"));
    p.largeIcon = str("largeIcon");
    p.executeMode = str("executeMode") == "inexact" ? NotificationExecuteMode::Inexact
                                                   : NotificationExecuteMode::Exact;
    p.importance = importanceFrom(str("importance"));
    p.repeat = flag("repeat", false);
    p.repeatInterval = std::chrono::seconds(*repeatInterval);
    p.callbackData = str("callbackData");
    return n;
}

std::string filePathOf(const std::string& dataDir) {
    return dataDir + "/" + FileNotifications::kFileName;
}

// Throws only when the file is there but unreadable; a missing file is an empty list.
std::vector<PendingNotification> readFile(const std::string& dataDir, int* skipped) {
    std::vector<PendingNotification> out;
    if (skipped) *skipped = 0;
    const std::string path = filePathOf(dataDir);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return out;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (auto n = fromLine(line)) {
            // When an id appears on several lines the last readable one wins, so the result holds
            // each id once, as cancel and schedule also expect.
            std::erase_if(out, [&](const PendingNotification& o) { return o.params.id == n->params.id; });
            out.push_back(std::move(*n));
        } else if (skipped) {
            ++*skipped;
        }
    }
    // Sorted by id, whatever order the lines had in the file.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.params.id < b.params.id; });
    return out;
}

std::string localTime(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

FileNotifications::FileNotifications(Trace& trace, std::string dataDir, Log* log)
    : trace_(trace), log_(log), dataDir_(std::move(dataDir)), clock_(systemNow) {}

std::string FileNotifications::filePath() const {
    return dataDir_.empty() ? std::string() : filePathOf(dataDir_);
}

// Rereads the file on each call, so changes made to it from outside are seen. In memory mode the
// list is returned as it stands, already in id order because schedule sorts before storing.
std::vector<PendingNotification> FileNotifications::pending() const {
    if (dataDir_.empty()) return memory_;
    int skipped = 0;
    auto list = readFile(dataDir_, &skipped);
    // The next write leaves the bad entries out, so one line says they are gone.
    if (skipped > 0 && log_ && !loggedDropped_) {
        // Set once and never cleared, so an object logs dropped entries at most once however often
        // the list is read. It is mutable because this method is const.
        loggedDropped_ = true;
        log_->write("Notifications: dropped " + std::to_string(skipped) +
                    " unreadable or out-of-range entries in " + filePath());
    }
    return list;
}

void FileNotifications::cancel(int32_t id) {
    trace_.write(formatTraceCall("notification.cancel", {static_cast<int>(id)}));
    auto list = pending();
    const size_t before = list.size();
    std::erase_if(list, [&](const PendingNotification& n) { return n.params.id == id; });
    // An unknown id leaves the file untouched, which also means that unreadable lines in it stay
    // until a call that does write.
    if (list.size() != before) store(list);
}

void FileNotifications::schedule(const NotificationParams& params) {
    trace_.write(formatTraceCall("notification.schedule",
                                 {static_cast<int>(params.id),
                                  static_cast<long long>(params.delay.count()), params.title,
                                  params.message}));
    auto list = pending();
    // Scheduling an id that is already pending replaces the old entry, so the new text, times and
    // settings take over completely.
    std::erase_if(list, [&](const PendingNotification& n) { return n.params.id == params.id; });
    PendingNotification n;
    n.params = params;
    n.scheduledAt = clock_();
    // The delay counts from the clock reading just taken: at 1000 with a delay of 3600 seconds,
    // fireAt is 4600.
    n.fireAt = n.scheduledAt + params.delay.count();
    list.push_back(std::move(n));
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.params.id < b.params.id; });
    store(list);
}

// Replaces the whole stored list, in memory or on disk. An empty list leaves an empty file, which
// reads back as nothing pending. On failure it throws and the previous file stays in place, since
// only the final rename touches it.
void FileNotifications::store(const std::vector<PendingNotification>& list) {
    if (dataDir_.empty()) {
        memory_ = list;
        return;
    }
    // Written aside and renamed over, so a crash leaves the old list or the new one.
    const std::string path = filePath();
    const std::string temp = path + ".tmp";
    std::string text;
    for (const auto& n : list) text += toLine(n) + '\n';
    // A leftover from a crash, or anything planted there, is removed rather than written through;
    // the new file is private before its first byte.
    ::unlink(temp.c_str());
    int fd = openPrivateFile(temp, O_WRONLY | O_EXCL);
    if (fd < 0) throw std::runtime_error("cannot write " + temp);
    size_t done = 0;
    // write may accept only part of the text, so done tracks the progress and the loop goes on
    // from there. An interrupted call is repeated; any other error, or no progress, ends the loop
    // and shows up as done falling short.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Flushed to disk before the rename, so that the real name is not given to a file whose
    // contents could still be lost in a crash.
    const bool written = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw std::runtime_error("cannot replace " + path);
    }
}

std::vector<PendingNotification> readPendingNotifications(const std::string& dataDir, int* skipped) {
    return readFile(dataDir, skipped);
}

// Uses the system time; the overload below takes the time as an argument, so its output can be
// made repeatable.
int listNotifications(const std::string& dataDir, std::ostream& out) {
    return listNotifications(dataDir, out, systemNow());
}

int listNotifications(const std::string& dataDir, std::ostream& out, int64_t now) {
    std::vector<PendingNotification> list;
    int skipped = 0;
    try {
        list = readFile(dataDir, &skipped);
    } catch (const std::exception& e) {
        // The failure is printed to the same stream as the list and becomes the exit status
        // instead of leaving as an exception.
        out << "notifications: " << e.what() << '\n';
        return 1;
    }
    if (list.empty()) out << "No pending notifications.\n";
    for (const auto& n : list) {
        out << n.params.id << "  " << localTime(n.fireAt);
        const int64_t left = n.fireAt - now;
        if (left <= 0) {
            out << "  due";
        } else {
            // Splits the remaining seconds: 3725 prints as "in 1h 2m 5s". Hours are not folded
            // into days, so two days print as 48h. Zero or less was handled above as due.
            out << "  in " << left / 3600 << "h " << (left % 3600) / 60 << "m " << left % 60 << "s";
        }
        // Quoting the texts keeps a title or message that contains a line break on its one output
        // line.
        out << "  " << jsonQuote(n.params.title) << "  " << jsonQuote(n.params.message) << '\n';
    }
    // Skipped lines are reported but do not change the result, which is still 0.
    if (skipped > 0) out << "(" << skipped << " unreadable line(s) skipped)\n";
    return 0;
}

}  // namespace rh
