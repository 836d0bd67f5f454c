#pragma once
// Debug log: plain text lines, no levels. Sinks: a file, standard error, and an in-memory list
// that tests and scenarios read.
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(std::string_view line);

    // Opens (appends to) a log file; returns false when it cannot be opened.
    bool openFile(const std::string& path);
    void closeFile();
    void setEcho(bool toStderr) { echo_ = toStderr; }

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    bool contains(std::string_view line) const;
    int count(std::string_view line) const;

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    bool echo_ = false;
};

// Remembers which of up to 32 problems its owner has already reported, so each is logged once
// however often the step that meets it runs.
class LogOnce {
public:
    // True the first time a problem is seen; the caller then builds and writes its line, so a step
    // that meets the problem again costs no string.
    bool first(uint32_t problem) {
        if (reported_ & problem) return false;
        reported_ |= problem;
        return true;
    }

private:
    uint32_t reported_ = 0;
};

// Platform trace: one line per call that leaves the game for the device or an SDK,
// in the form area.call(arg,arg).
class Trace {
public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    bool contains(std::string_view line) const;
    int countPrefix(std::string_view prefix) const;
    void setEcho(bool toStderr) { echo_ = toStderr; }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    bool echo_ = false;
};

// Formats trace arguments: strings in double quotes (with \" and \\ escaped), booleans as
// true/false, numbers in their shortest decimal form.
struct TraceArg {
    std::string text;
    TraceArg(const char* s);
    TraceArg(const std::string& s);
    TraceArg(std::string_view s);
    TraceArg(bool b);
    TraceArg(int v);
    TraceArg(long v);
    TraceArg(long long v);
    TraceArg(unsigned v);
    TraceArg(float v);
    TraceArg(double v);
    // A bare word, written without quotes (`top`, `activity`).
    static TraceArg word(std::string_view w);

private:
    TraceArg() = default;
};

std::string formatTraceCall(std::string_view call, std::initializer_list<TraceArg> args);
std::string shortestDecimal(double v);
std::string shortestDecimal(float v);

}  // namespace rh
