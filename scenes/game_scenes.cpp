#include "scenes/game_scenes.h"

#include "scenes/art/game_sprite_looks.h"
#include "scenes/scene_builders.h"

namespace scenes {

void registerGameScenes(rh::Engine& engine) {
    // The scenes' badges, indicators and level cards draw with the game's own looks.
    art::registerGameSpriteLooks(engine);
    // Build indices: 0 start-up, 1 main menu, 2 gameplay ("Level1"), 3 ad test screen.
    engine.registerScene("Startup", buildStartupScene);
    engine.registerScene("MainMenu", buildMainMenuScene);
    engine.registerScene("Level1", buildGameplayScene);
    engine.registerScene("AdTest", buildAdTestScene);
}

}  // namespace scenes
