#pragma once
// Graphics quality presets. The table of levels is project content (levels 0 to
// qualityLevelCount() - 1); the choice is not stored, so every run starts at the project default.
// Every setter writes its trace line, whatever the backend does with the value.
namespace rh {

class QualityService {
public:
    virtual ~QualityService() = default;
    // Trace `quality.level(5,false)`. A level outside the table is ignored with one log line.
    virtual void setQualityLevel(int level, bool applyExpensiveChanges) = 0;
    virtual int qualityLevel() const = 0;
    virtual int qualityLevelCount() const = 0;
    // Trace `quality.vsync(0)`. 0 means no vertical sync.
    virtual void setVSyncCount(int count) = 0;
    virtual int vSyncCount() const = 0;
    // Trace `quality.antiAliasing(1)`. The sample count is passed on as given; the game asks
    // for 1 on its high preset, so it is not rounded to a power of two here.
    virtual void setAntiAliasing(int samples) = 0;
    virtual int antiAliasing() const = 0;
};

}  // namespace rh
