// The input bindings file: settings or one "line N: ..." error.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/core/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::vector<rh::AxisSetting> settings = rh::parseInputSettings(fuzz::text(data, size), error);
    if (!error.empty() && !settings.empty()) std::abort();
    if (!error.empty() && error.rfind("line ", 0) != 0) std::abort();
    return 0;
}
