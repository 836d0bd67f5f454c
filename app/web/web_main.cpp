// reefhunt in the browser: the page's entry point. No command line and no data folder; the
// game starts at its first scene and the browser's animation frames run it from then on.
#include <iostream>

#include "app/game_setup.h"
#include "drivers/test_probe.h"
#include "services/consent.h"

int main() {
    app::GameSetupOptions setup;
    setup.choice.kind = app::PlatformKind::Web;
    // The log goes to the browser's console.
    setup.echoLog = true;
    // The page lives on after main() returns, and so must the game.
    static app::GameInstance game = app::createGame(setup);
    rh::Engine& engine = *game.engine;
    // Without WebGL 2 the set-up falls back to headless, whose loop would never give the page
    // back; the page says why the game cannot start.
    if (game.platform->name() != "web") {
        std::cerr << "reefhunt: the browser gave no WebGL 2 canvas\n";
        return 1;
    }
    // A player in front of the page closes the advertisement cards themselves, after a
    // countdown long enough to read as one.
    game.sdk->settings().autoClose = false;
    game.sdk->settings().showSeconds = 5;
    // The page's tests read where things are through the probe; it only looks.
    drivers::exposeProbe(&engine);
    // The site carries its own copy of the privacy text: the page asks no other host for it.
    Consent::usePackedPrivacyText(engine, "privacy-policy.txt");
    engine.loadSceneNow(0);
    return game.platform->run(engine);
}
