#pragma once
// The player rig in a headless scene; tests drive single fixed steps by hand with chosen times.
#include <gtest/gtest.h>

#include "player_control/game_input_settings.h"
#include "player_control/player_rig.h"
#include "shared/my_game_constants.h"
#include "support/engine_fixture.h"

namespace rh::test {

class PlayerRigFixture : public EngineFixture {
protected:
    using Rig = PlayerRig;

    void SetUp() override {
        MyGameConstants::resetForTests();
        engine.input().setSettings(builtInGameInputSettings());
    }
    void TearDown() override { MyGameConstants::resetForTests(); }

    // Builds the rig; `tweak` may change scene settings before the first frame runs set-up.
    void buildRig(std::function<void(Rig&)> tweak = {}) {
        loadScene([this, tweak](Scene&) {
            Rig& r = rig;
            buildPlayerRigObjects(engine, r);
            if (tweak) tweak(r);
        });
        frames(1);
    }

    // Sets the time quantities a fixed step reads.
    void setTime(double gameTime, float dt = 0.02f, float sdt = 0.02f, float timeScale = 1) {
        engine.setTimeScale(timeScale);
        engine.setGameTime(gameTime);
        engine.setDeltaTime(dt);
        engine.setSmoothDeltaTime(sdt);
    }

    Rig rig;
};

}  // namespace rh::test
