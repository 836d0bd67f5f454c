#pragma once
// The autoplay bot: plays the start-up, the menu and the levels through the inputs a player has
// (taps on buttons, the on-screen joystick, look movement, the fire button) and reports one
// summary line per level.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"

class KitCharacterDamage;
class OnScreenJoystick;

namespace rh {
class Button;
}

namespace drivers {

struct LevelRun {
    int level = 0;
    bool completed = false;
    std::string kills;  // the kill counter's text at the end, "3/3"
    float timeLeft = 0;
    int attempts = 0;
};

class AutoplayBot {
public:
    // Runs one frame of 1/60 s; false stops the bot (the window was closed). The default steps
    // the engine alone; in a window the platform steps it and shows each frame.
    using FrameStep = std::function<bool(rh::Engine&, double)>;

    explicit AutoplayBot(rh::Engine& engine, FrameStep step = {}) : engine_(engine), step_(std::move(step)) {}

    // From the start-up scene through levels first..last; each level is retried a few times when
    // lost. Prints one line per level to `out`.
    std::vector<LevelRun> play(int first, int last, std::ostream& out);

private:
    bool reachLevel(int level, double limitSeconds);
    bool playLevel(int level, LevelRun& run, double limitSeconds);
    void hunt(int level);
    // Fingers through the event system, as a player's: a quick tap, a finger held on a button
    // (0 when it cannot reach it), the stick pushed from its centre by canvas pixels, let go.
    bool tap(const std::string& path);
    int32_t hold(const std::string& path);
    void lift(int32_t& finger);
    void pushStick(OnScreenJoystick& stick, rh::Vec2 offset);
    void releaseStick();
    bool active(const std::string& path) const;
    void frames(int n);
    void setLook(float x, float y);
    std::optional<rh::Vec2> reach(const std::string& path, rh::Button*& button);

    rh::Engine& engine_;
    FrameStep step_;
    rh::Handle<KitCharacterDamage> target_;
    rh::Vec3 lastTargetPosition_{};
    rh::Vec3 targetVelocity_{};
    int32_t fireFinger_ = 0;
    int32_t stickFinger_ = 0;
    int fireCooldown_ = 0;
};

// `reefhunt --autoplay`: returns 0 when every level was completed.
int runAutoplay(rh::Engine& engine, std::ostream& out, AutoplayBot::FrameStep step = {});

}  // namespace drivers
