/*
 * Keeps the chosen quality values, tracing each setter call before checking it, so refused calls
 * appear in the trace as well. A refused value is logged and leaves the current one in place.
 */
#include "platform/backend/common/fallback_quality.h"

#include "platform/core/engine.h"

namespace rh {

FallbackQuality::FallbackQuality(Engine& engine, std::shared_ptr<const FallbackSettings> settings)
    : engine_(engine), settings_(std::move(settings)) {
    int last = settings_->qualityLevelCount - 1;
    level_ = settings_->defaultQualityLevel;
    // The upper bound goes first so that 0 wins for an empty table: a count of 0 makes last -1,
    // and level_ ends at 0. With 6 levels, a default of 9 becomes 5.
    if (level_ > last) level_ = last;
    if (level_ < 0) level_ = 0;
}

void FallbackQuality::setQualityLevel(int level, bool applyExpensiveChanges) {
    // applyExpensiveChanges is only traced; it does not affect the stored level.
    engine_.trace().write(formatTraceCall("quality.level", {level, applyExpensiveChanges}));
    int count = qualityLevelCount();
    if (level < 0 || level >= count) {
        engine_.log().write("Quality level " + std::to_string(level) +
                            " ignored: the quality table has levels 0 to " +
                            std::to_string(count - 1));
        return;
    }
    level_ = level;
}

void FallbackQuality::setVSyncCount(int count) {
    engine_.trace().write(formatTraceCall("quality.vsync", {count}));
    if (count < 0) {
        engine_.log().write("Vertical-sync count " + std::to_string(count) + " ignored");
        return;
    }
    vSync_ = count;
}

void FallbackQuality::setAntiAliasing(int samples) {
    engine_.trace().write(formatTraceCall("quality.antiAliasing", {samples}));
    if (samples < 0) {
        engine_.log().write("Anti-aliasing sample count " + std::to_string(samples) + " ignored");
        return;
    }
    antiAliasing_ = samples;
}

}  // namespace rh
