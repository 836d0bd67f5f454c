#include "scenes/game_scenes.h"

namespace scenes {

namespace {
// Says hello once the boot scene is up, so a headless run shows the engine is alive.
class BootBanner : public rh::Behaviour<BootBanner> {
public:
    void start() override { engine().log().write("Reef Hunt: boot scene started"); }
};
}  // namespace

void registerGameScenes(rh::Engine& engine) {
    engine.registerScene("Startup", [](rh::Scene& s) { s.createObject("Boot").addComponent<BootBanner>(); });
}

}  // namespace scenes
