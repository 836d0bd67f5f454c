// Whole scenario scripts through the real game: any script passes, fails or is a script error,
// never a crash. Scripts that would only run long (many frames, crowds of fish) are skipped so
// the fuzzer spends its time on what differs.
#include <charconv>
#include <cstdlib>
#include <sstream>

#include "app/driven_games.h"
#include "drivers/scenario_runner.h"
#include "fuzz/fuzz_input.h"
#include "scenes/level_data.h"

namespace {
constexpr size_t kMaxLines = 48;
constexpr double kMaxFrames = 600;

// Frames or seconds the line asks for, or fish it adds; 0 when it asks for none.
double cost(const std::vector<std::string>& w) {
    auto number = [](const std::string& s) {
        double v = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        return res.ec == std::errc() ? v : 0.0;
    };
    if (w.size() == 2 && w[0] == "frames") return number(w[1]);
    if (w.size() == 2 && w[0] == "advance") return number(w[1]) * 60;
    if (w.size() > 3 && w[0] == "level" && w[2] == "fish") {
        double fish = 0;
        // Counts past a level's limit are refused by the runner, so they cost nothing.
        for (size_t i = 4; i < w.size(); i += 2)
            if (number(w[i]) <= scenes::kMaxFishPerLevel) fish += number(w[i]);
        return fish * 20;
    }
    return 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script = fuzz::text(data, size);
    std::istringstream in(script);
    std::string line;
    size_t lines = 0;
    double total = 0;
    while (std::getline(in, line)) {
        if (++lines > kMaxLines) return -1;
        std::vector<std::string> words;
        std::string error;
        if (!drivers::splitScenarioLine(line, words, error)) continue;
        const double c = cost(words);
        if (c > 0 && (total += c) > kMaxFrames) return -1;
    }
    std::ostringstream out;
    drivers::ScenarioResult r = drivers::runScenario(app::launchDrivenGame, "fuzz", script, "", out);
    if (r.passed < 0 || r.failed < 0) std::abort();
    return 0;
}
