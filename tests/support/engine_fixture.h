#pragma once
// Headless engine for tests: builds a scene from a lambda, advances frames or seconds, injects
// input, and reads the log and the trace.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/memory_store.h"

namespace rh::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        auto s = std::make_unique<MemoryStore>();
        store = s.get();
        engine.setStore(std::move(s));
    }

    // Registers (once) and loads a scene built by `build`; the creation pass runs at once.
    Scene& loadScene(std::function<void(Scene&)> build, std::string name = "Test") {
        int idx = engine.sceneIndex(name);
        if (idx < 0) {
            idx = engine.registerScene(name, [this](Scene& s) {
                if (builder) builder(s);
            });
        }
        builder = std::move(build);
        engine.loadSceneNow(idx);
        return *engine.activeScene();
    }

    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Runs frames of `dt` until at least `seconds` of real time have passed.
    void advance(double seconds, double dt = 1.0 / 60.0) {
        int n = static_cast<int>(seconds / dt + 0.5);
        if (n < 1) n = 1;
        frames(n, dt);
    }

    const std::vector<std::string>& logLines() const { return engine.log().lines(); }
    bool logged(std::string_view line) const { return engine.log().contains(line); }
    int loggedCount(std::string_view line) const { return engine.log().count(line); }
    bool traced(std::string_view line) const { return engine.trace().contains(line); }

    Engine engine;
    MemoryStore* store = nullptr;
    std::function<void(Scene&)> builder;
};

}  // namespace rh::test
