#include "drivers/autoplay.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "drivers/hunt_rules.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "level_play/time_script.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_fish_swim.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/kit/on_screen_joystick.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace drivers {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevels = 8;
constexpr int kAttempts = 3;

float yawOf(rh::Vec3 d) { return std::atan2(d.x, d.z) * rh::kRad2Deg; }
float pitchUpOf(rh::Vec3 d) { return std::asin(rh::clamp(d.y, -1.0f, 1.0f)) * rh::kRad2Deg; }
}  // namespace

void AutoplayBot::frames(int n) {
    for (int i = 0; i < n && !engine_.quitRequested(); ++i) {
        if (!step_) {
            engine_.frame(kFrame);
        } else if (!step_(engine_, kFrame)) {
            // The window is gone: end the run the way the game ends it.
            engine_.requestQuit();
        }
    }
}

bool AutoplayBot::active(const std::string& path) const {
    rh::GameObject* o = engine_.findPath("//" + path);
    return o && o->activeInHierarchy();
}

// The centre of a shown, usable button that a finger would reach (nothing drawn over it).
std::optional<rh::Vec2> AutoplayBot::reach(const std::string& path, rh::Button*& button) {
    rh::GameObject* o = engine_.findPath("//" + path);
    button = o && o->activeInHierarchy() ? o->getComponent<rh::Button>() : nullptr;
    if (!button || !button->acceptsPointer()) return std::nullopt;
    rh::EventSystem& events = rh::EventSystem::of(engine_);
    auto at = events.screenPoint(*o, {0.5f, 0.5f});
    if (!at || events.hitTest(*at).target != button) return std::nullopt;
    return at;
}

// The click lands in the next frame's input phase, as a real finger's would.
bool AutoplayBot::tap(const std::string& path) {
    rh::Button* button = nullptr;
    auto at = reach(path, button);
    if (!at) return false;
    rh::EventSystem::of(engine_).scriptedTap(*at);
    return true;
}

int32_t AutoplayBot::hold(const std::string& path) {
    rh::Button* button = nullptr;
    auto at = reach(path, button);
    return at ? rh::EventSystem::of(engine_).scriptedDown(*at) : 0;
}

void AutoplayBot::lift(int32_t& finger) {
    if (finger != 0) rh::EventSystem::of(engine_).scriptedUp(finger);
    finger = 0;
}

void AutoplayBot::pushStick(OnScreenJoystick& stick, rh::Vec2 offset) {
    rh::EventSystem& events = rh::EventSystem::of(engine_);
    // A finger whose stick was hidden under it (a dialog) has let go; put a new one down.
    // (The bot pushes once a frame, so a finger put down last time has been routed by now.)
    if (stickFinger_ != 0 && events.owner(stickFinger_) != &stick) lift(stickFinger_);
    if (stickFinger_ == 0) {
        auto centre = events.screenPoint(stick.gameObject(), {0.5f, 0.5f});
        if (!centre) return;
        stickFinger_ = events.scriptedDown(*centre);
    }
    if (auto to = events.screenPoint(stick.gameObject(), {0.5f, 0.5f}, offset)) events.scriptedMove(stickFinger_, *to);
}

void AutoplayBot::releaseStick() { lift(stickFinger_); }

void AutoplayBot::setLook(float x, float y) {
    engine_.input().setScriptedAxis("Mouse X", x);
    engine_.input().setScriptedAxis("Mouse Y", y);
}

bool AutoplayBot::reachLevel(int level, double limitSeconds) {
    const double end = engine_.realTime() + limitSeconds;
    while (engine_.realTime() < end && !engine_.quitRequested()) {
        rh::Scene* scene = engine_.activeScene();
        if (scene && scene->name() == "Level1") return true;
        if (scene && scene->name() == "MainMenu") {
            if (active("Consent") && tap("AcceptButton")) {
                frames(10);
                continue;
            }
            if (active("main_menu_screen") && tap("playButton")) {
                frames(10);
                continue;
            }
            if (active("level_selection")) {
                int shown = 0;
                for (int k = 1; k <= kLevels; ++k)
                    if (active("level_" + std::to_string(k))) shown = k;
                if (shown > 0 && shown < level) tap("rightArrow");
                else if (shown > level) tap("leftArrow");
                else if (shown == level) tap("playButtonLSS");
                frames(10);
                continue;
            }
        }
        frames(5);
    }
    return false;
}

void AutoplayBot::hunt(int levelNumber) {
    Gameplay_Script_Handler* screen = Gameplay_Script_Handler::gsh.get();
    if (!screen || levelNumber >= static_cast<int>(screen->totalLevels.size())) return;
    rh::GameObject* levelObj = screen->totalLevels[static_cast<size_t>(levelNumber)].get();
    LevelModels* level = levelObj ? levelObj->getComponent<LevelModels>() : nullptr;
    rh::GameObject* camera = engine_.find("Main Camera");
    auto* stick = engine_.findObjectOfType<OnScreenJoystick>();
    if (!level || !level->enemies || !camera || !stick) return;

    const rh::Vec3 eye = camera->transform().position();
    const rh::Vec3 forward = camera->transform().forward();
    auto alive = [&](KitCharacterDamage* f) { return counts(*level, f); };
    // A predator on the attack comes first, wanted or not, unless shooting it would fail the level.
    float attackerDistance = 1e9f;
    KitCharacterDamage* attacker = attackingPredator(*level, eye, &attackerDistance);
    if (attacker && attacker != target_.get()) {
        target_ = attacker;
        lastTargetPosition_ = attacker->transform().position();
        targetVelocity_ = {};
    }
    // Stay on one fish until it is dead; switching every frame between two fleeing fish hits neither.
    KitCharacterDamage* best = target_.get();
    auto usable = [&](KitCharacterDamage* f) { return f == attacker ? f->hitPoints > 0 && !f->isDestroyed() : alive(f); };
    if (!best || !usable(best)) {
        best = nullptr;
        float bestDistance = 1e9f;
        std::vector<KitCharacterDamage*> fish;
        level->enemies->getComponentsInChildren<KitCharacterDamage>(fish);
        for (KitCharacterDamage* f : fish) {
            if (!alive(f)) continue;
            float d = rh::distance(f->transform().position(), eye);
            if (d < bestDistance) {
                bestDistance = d;
                best = f;
            }
        }
        target_ = best;
        if (best) {
            lastTargetPosition_ = best->transform().position();
            targetVelocity_ = {};
        }
    }
    if (!best) {
        setLook(0, 0);
        releaseStick();
        return;
    }
    const rh::Vec3 position = best->transform().position();
    const float dt = engine_.deltaTime();
    if (dt > 0) targetVelocity_ = lerp(targetVelocity_, (position - lastTargetPosition_) / dt, 0.2f);
    lastTargetPosition_ = position;
    const float bestDistance = rh::distance(position, eye);
    // Lead a moving fish by the spear's flight time.
    const Spear spear = currentSpear(engine_);
    const float flight = bestDistance / spear.speed;
    rh::Vec3 aimPoint = position + targetVelocity_ * flight;
    aimPoint.y += 0.5f * spear.sink * flight * flight;  // the spear sinks on its way
    rh::Vec3 to = rh::normalized(aimPoint - eye);
    float yawError = rh::deltaAngle(yawOf(forward), yawOf(to));
    float pitchError = pitchUpOf(to) - pitchUpOf(forward);
    // Proportional look: close most of the error within a few frames, never whip round.
    setLook(rh::clamp(yawError * 0.08f, -3.0f, 3.0f), rh::clamp(pitchError * 0.08f, -3.0f, 3.0f));

    const float aimError = std::max(std::fabs(yawError), std::fabs(pitchError));
    if (attacker && attackerDistance < 4) pushStick(*stick, {0, -stick->movementRange});  // back off from the bite
    else if (aimError < 25 && bestDistance > 5) pushStick(*stick, {0, stick->movementRange * (bestDistance > 12 ? 1.0f : 0.6f)});
    else pushStick(*stick, {0, 0});

    // Fire when the crosshair is on the target and nothing that may not be hit is in the way.
    // The spear is a sphere on a sinking path and the fish swim while it flies, so a thin ray
    // check slips past a fish the spear then grazes (a stonefish a hand's breadth off the line
    // failed the strict eel level). Each fish that must not be hit keeps a tube around the line
    // clear: its body, the spear's, and as far as it can swim before the spear gets there.
    const bool clear = lineOfFireClear(*level, best, eye, forward, bestDistance, spear.speed, spear.radius);
    // The fire button is held for one frame per shot.
    if (fireFinger_ != 0) {
        lift(fireFinger_);
        fireCooldown_ = 6;
    } else if (fireCooldown_ > 0) {
        --fireCooldown_;
    } else if (clear && aimError < 3.0f && bestDistance < 20) {
        fireFinger_ = hold("FireButton");
    }
}

bool AutoplayBot::playLevel(int level, LevelRun& run, double limitSeconds) {
    const double end = engine_.realTime() + limitSeconds;
    lift(fireFinger_);
    releaseStick();
    target_.reset();
    while (engine_.realTime() < end && !engine_.quitRequested()) {
        rh::Scene* scene = engine_.activeScene();
        if (!scene || scene->name() != "Level1") return false;
        if (active("rate_us_dialoug")) {
            tap("NotNowButton");
        } else if (active("level_complete") || active("level_fail")) {
            run.completed = active("level_complete");
            rh::GameObject* counter = engine_.findPath("//fish_Killed/#1");
            auto* text = counter ? counter->getComponent<rh::Text>() : nullptr;
            run.kills = text ? text->text : "?";
            auto* timer = engine_.findObjectOfType<TimeScript>();
            run.timeLeft = timer ? timer->TimerVal : 0;
            setLook(0, 0);
            releaseStick();
            lift(fireFinger_);
            return true;
        } else if (active("objective_dailoug")) {
            tap("ObjectiveOkButton");
        } else if (active("pause_dailoug")) {
            tap("ResumeButton");
        } else if (active("vorl_movementControls")) {
            hunt(level);
        }
        frames(1);
    }
    return false;
}

std::vector<LevelRun> AutoplayBot::play(int first, int last, std::ostream& out) {
    std::vector<LevelRun> runs;
    engine_.loadSceneNow(0);
    for (int level = first; level <= last; ++level) {
        LevelRun run;
        run.level = level;
        for (run.attempts = 1; run.attempts <= kAttempts; ++run.attempts) {
            if (!reachLevel(level, 120)) break;
            if (!playLevel(level, run, 600)) break;
            bool won = run.completed;
            // Next or home both lead back to the start-up scene and the menu. The level-end
            // advertisement's card covers the dialog until it has closed, so the bot waits for it.
            for (int wait = 0; wait < 60 * 30 && !tap(won ? "NextButton" : "FailHomeButton"); ++wait) frames(1);
            frames(2);
            if (won) break;
        }
        run.attempts = std::min(run.attempts, kAttempts);
        out << "level " << level << ": " << (run.completed ? "completed" : "failed") << ", kills " << run.kills
            << ", time left " << rh::shortestDecimal(run.timeLeft) << " s, attempts " << run.attempts << "\n";
        out.flush();
        runs.push_back(run);
        if (!run.completed) break;
    }
    setLook(0, 0);
    engine_.input().clearScripted();
    return runs;
}

int runAutoplay(rh::Engine& engine, std::ostream& out, AutoplayBot::FrameStep step) {
    AutoplayBot bot(engine, std::move(step));
    auto runs = bot.play(1, kLevels, out);
    int completed = 0;
    for (const auto& r : runs) completed += r.completed;
    out << "autoplay: " << completed << " of " << kLevels << " levels completed\n";
    return completed == kLevels ? 0 : 1;
}

}  // namespace drivers
