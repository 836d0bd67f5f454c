/*
 * Supplies process-wide store keys and the fallback store.
 */
#include "platform/core/run_state.h"

#include <atomic>

namespace rh {

uint32_t RunState::newKey() {
    static std::atomic<uint32_t> next{0};
    return next++;
}

RunState& detail::detachedRunState() {
    // Built on first use, even during static initialisation.
    static RunState detached;
    return detached;
}

}  // namespace rh
