#pragma once
// The first-time prompts of level 1: one short line above the crosshair telling a new diver how
// to move, look, fire and aim, in that order (shared/coaching.h). Each step is watched all the
// time, so one done early is never asked for; the prompt shown goes as soon as its step is done,
// and the next follows after a short gap. Shown only while the level is being played (no dialog
// up), in the words of the hands the player uses (PlayInputMode). The prompt takes no pointer:
// a finger or click on it reaches the controls and the look pad beneath.
#include <vector>

#include "platform/core/engine.h"
#include "shared/coaching.h"

namespace rh {
class Text;
}
class InputControl;
class KitMouseLook;
class KitPlayer;
class KitWeapon;
class PlayInputMode;

class CoachPrompts : public rh::Behaviour<CoachPrompts> {
public:
    // Seconds of swimming, degrees of turning, and the pause between two prompts.
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kLookDegrees = 20;
    static constexpr float kGapSeconds = 0.6f;

    rh::Handle<rh::GameObject> panel;  // shown with a prompt, hidden without
    rh::Handle<rh::Text> text;
    rh::Handle<InputControl> controls;
    rh::Handle<PlayInputMode> mode;
    rh::Handle<KitMouseLook> look;
    rh::Handle<KitPlayer> player;
    // Read-only, for the inspector and scenarios: the step prompted now ("none" when no prompt
    // is up) and the steps learnt so far.
    std::string prompt = "none";
    int32_t learntCount = 0;

    void start() override;
    void update() override;
    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<CoachPrompts>& b);

private:
    bool coaching() const;
    void watch();
    void learn(CoachStep step);
    void show(CoachStep step);
    int shotsFired() const;

    CoachProgress progress_;
    std::vector<rh::Handle<KitWeapon>> weapons_;
    int shotsAtStart_ = 0;
    float moved_ = 0;
    float turned_ = 0;
    float gap_ = 0;
    float lastYaw_ = 0;
    float lastPitch_ = 0;
    bool lookSeen_ = false;
};
