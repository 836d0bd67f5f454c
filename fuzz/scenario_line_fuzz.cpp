// The scenario line splitter: words or an error, and the words put back together split the same.
#include <cstdlib>

#include "drivers/scenario_runner.h"
#include "fuzz/fuzz_input.h"

namespace {
std::string quoted(const std::string& w) {
    std::string out = "\"";
    for (char c : w) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line = fuzz::text(data, size);
    std::vector<std::string> words;
    std::string error;
    if (!drivers::splitScenarioLine(line, words, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::string again;
    for (const auto& w : words) again += quoted(w) + " ";
    std::vector<std::string> words2;
    if (!drivers::splitScenarioLine(again, words2, error) || words2 != words) std::abort();
    return 0;
}
