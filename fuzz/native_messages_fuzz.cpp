// Messages from native code as an SDK could send them, delivered to the real menu or level:
// one message a line, "object<TAB>method<TAB>argument". Unknown objects and operations are
// dropped with a line; the operations that exist take any argument.
#include <cstdlib>
#include <sstream>

#include "app/game_setup.h"
#include "fuzz/fuzz_input.h"
#include "platform/core/engine.h"

namespace {
rh::Engine& game() {
    static app::GameInstance instance = [] {
        app::GameSetupOptions options;
        options.echoLog = false;
        return app::createGame(options);
    }();
    return *instance.engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    rh::Engine& engine = game();
    // The first byte picks the scene the messages arrive in.
    const char* wanted = data[0] & 1 ? "Level1" : "MainMenu";
    if (!engine.activeScene() || engine.activeScene()->name() != wanted) {
        engine.loadSceneNow(engine.sceneIndex(wanted));
        engine.frame(1.0 / 60.0);
    }
    std::istringstream in(fuzz::text(data + 1, size - 1));
    std::string line;
    int count = 0;
    while (std::getline(in, line) && ++count <= 16) {
        std::string fields[3];
        size_t at = 0;
        for (int i = 0; i < 3; ++i) {
            size_t tab = i < 2 ? line.find('\t', at) : std::string::npos;
            fields[i] = line.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        engine.nativeMessages().post(fields[0], fields[1], fields[2]);
    }
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60.0);
    // Bounded however long the fuzzer runs.
    engine.log().clear();
    engine.trace().clear();
    return 0;
}
