#pragma once
// Quality presets without a renderer: remembers what was chosen so the game and tests can read
// it back. The table size comes from the settings; the run starts at their default level.
#include <memory>

#include "platform/backend/common/fallback_settings.h"
#include "platform/device/quality_service.h"

namespace rh {

class Engine;

class FallbackQuality : public QualityService {
public:
    FallbackQuality(Engine& engine, std::shared_ptr<const FallbackSettings> settings);

    void setQualityLevel(int level, bool applyExpensiveChanges) override;
    int qualityLevel() const override { return level_; }
    int qualityLevelCount() const override { return settings_->qualityLevelCount; }
    void setVSyncCount(int count) override;
    int vSyncCount() const override { return vSync_; }
    void setAntiAliasing(int samples) override;
    int antiAliasing() const override { return antiAliasing_; }

private:
    Engine& engine_;
    std::shared_ptr<const FallbackSettings> settings_;
    int level_ = 0;
    int vSync_ = 1;
    int antiAliasing_ = 0;
};

}  // namespace rh
