#include "platform/core/log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

namespace rh {

Log::~Log() { closeFile(); }

void Log::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (echo_) std::cerr << line << '\n';
}

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

void Log::closeFile() {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool Log::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int Log::count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

void Trace::write(std::string line) {
    std::lock_guard lock(mutex_);
    if (echo_) std::cerr << "[trace] " << line << '\n';
    lines_.push_back(std::move(line));
}

bool Trace::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int Trace::countPrefix(std::string_view prefix) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.compare(0, prefix.size(), prefix) == 0;
    }));
}

namespace {
std::string quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('"');
    for (char c : s) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

template <class F>
std::string shortest(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string fixed(buf, res.ptr);
    res = std::to_chars(buf, buf + sizeof buf, v);
    std::string general(buf, res.ptr);
    // Plain decimals read best; fall back to the exponent form only for very long numbers.
    return fixed.size() <= 24 ? fixed : general;
}
}  // namespace

std::string shortestDecimal(double v) { return shortest(v); }
std::string shortestDecimal(float v) { return shortest(v); }

TraceArg::TraceArg(const char* s) : text(quote(s)) {}
TraceArg::TraceArg(const std::string& s) : text(quote(s)) {}
TraceArg::TraceArg(std::string_view s) : text(quote(s)) {}
TraceArg::TraceArg(bool b) : text(b ? "true" : "false") {}
TraceArg::TraceArg(int v) : text(std::to_string(v)) {}
TraceArg::TraceArg(long v) : text(std::to_string(v)) {}
TraceArg::TraceArg(long long v) : text(std::to_string(v)) {}
TraceArg::TraceArg(unsigned v) : text(std::to_string(v)) {}
TraceArg::TraceArg(float v) : text(shortestDecimal(v)) {}
TraceArg::TraceArg(double v) : text(shortestDecimal(v)) {}

TraceArg TraceArg::word(std::string_view w) {
    TraceArg a;
    a.text = std::string(w);
    return a;
}

std::string formatTraceCall(std::string_view call, std::initializer_list<TraceArg> args) {
    std::string out(call);
    out.push_back('(');
    bool first = true;
    for (const auto& a : args) {
        if (!first) out.push_back(',');
        out += a.text;
        first = false;
    }
    out.push_back(')');
    return out;
}

}  // namespace rh
