#pragma once
// What a scenario (or a bug report) changes in the levels for a whole run: a level's fields, set
// on the level data before anything of the gameplay scene is built from it, and a level's fish,
// replaced in the built scene by copies of the catalogue's.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "scenes/level_data.h"

namespace scenes {

class LevelOverrides {
public:
    // The engine's overrides, made on first use; the gameplay scene applies them on every build.
    static LevelOverrides& of(rh::Engine& engine);

    // A field of level `level` (from 1), named by its key in levels.json ("species") or by the
    // level object's field it fills ("currentLevelKillFishType"). False with `error` when there is
    // no such field or the value does not fit it.
    bool setField(int level, const std::string& field, const std::string& value, std::string& error);
    // The level's fish: COUNT copies of each species, in place of the level's own.
    void setFish(int level, std::vector<std::pair<std::string, int>> fish);
    // Levels of one's own in place of levels.json's, taken as they are (a test's levels, which
    // may hold what the file's rules refuse, such as a level of no fish); the field overrides
    // still apply on top.
    void replaceLevels(LevelSet levels) { levels_ = std::move(levels); }
    const std::optional<LevelSet>& replacedLevels() const { return levels_; }

    // On the levels as read: every field override, in the order given. A level that is not in
    // the data is said in the log.
    void applyTo(LevelSet& data, rh::Log& log) const;
    // On the built gameplay scene, before its objects are created: the fish overrides.
    void restock(rh::Scene& scene) const;

private:
    struct Field {
        int level;
        std::function<void(LevelData&)> set;
    };
    struct Fish {
        int level;
        std::vector<std::pair<std::string, int>> fish;
    };
    std::vector<Field> fields_;
    std::vector<Fish> fish_;
    std::optional<LevelSet> levels_;
};

}  // namespace scenes
