#include "drivers/test_probe.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "drivers/hunt_rules.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_fish_swim.h"
#include "platform/kit/on_screen_joystick.h"
#include "platform/kit/touchpad_camera.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace drivers {

namespace {

// A flat JSON object, written field by field.
class Answer {
public:
    Answer& field(std::string_view key, std::string_view text) {
        key_(key);
        out_ << '"';
        for (char c : text) {
            if (c == '"' || c == '\\') out_ << '\\' << c;
            else if (static_cast<unsigned char>(c) < 0x20) out_ << ' ';
            else out_ << c;
        }
        out_ << '"';
        return *this;
    }
    Answer& field(std::string_view key, const char* text) { return field(key, std::string_view(text)); }
    Answer& field(std::string_view key, bool b) {
        key_(key);
        out_ << (b ? "true" : "false");
        return *this;
    }
    Answer& field(std::string_view key, double v) {
        key_(key);
        out_ << (std::isfinite(v) ? rh::shortestDecimal(v) : std::string("null"));
        return *this;
    }
    std::string str() const { return out_.str() + "}"; }

private:
    void key_(std::string_view key) {
        out_ << (first_ ? "{" : ",") << '"' << key << "\":";
        first_ = false;
    }
    std::ostringstream out_;
    bool first_ = true;
};

struct Screen {
    rh::EventSystem& events;
    rh::Vec2 size;
    // Screen points have y up from the bottom; the page counts from the top.
    rh::Vec2 fromTop(rh::Vec2 p) const { return {p.x, size.y - p.y}; }
};

Answer started(const Screen& screen) {
    Answer a;
    a.field("screenWidth", double(screen.size.x)).field("screenHeight", double(screen.size.y));
    return a;
}

// The element's rectangle on the screen, and whether a finger at its centre reaches it.
void describe(Answer& a, const Screen& screen, rh::GameObject* o) {
    const bool shown = o && o->activeInHierarchy();
    a.field("shown", shown);
    std::optional<rh::Vec2> low, high, centre;
    if (shown) {
        low = screen.events.screenPoint(*o, {0, 0});
        high = screen.events.screenPoint(*o, {1, 1});
        centre = screen.events.screenPoint(*o, {0.5f, 0.5f});
    }
    bool usable = false;
    if (centre) {
        const rh::EventSystem::Hit hit = screen.events.hitTest(*centre);
        usable = hit.target && &hit.target->gameObject() == o && hit.target->acceptsPointer();
    }
    a.field("usable", usable);
    if (low && high) {
        const rh::Vec2 topLeft = screen.fromTop({low->x, high->y});
        a.field("x", double(topLeft.x)).field("y", double(topLeft.y));
        a.field("w", double(high->x - low->x)).field("h", double(high->y - low->y));
    }
}

// Canvas pixels of `o`'s canvas to screen pixels, measured along x.
double screenPerCanvas(const Screen& screen, rh::GameObject& o) {
    auto a = screen.events.screenPoint(o, {0.5f, 0.5f});
    auto b = screen.events.screenPoint(o, {0.5f, 0.5f}, {100, 0});
    return a && b ? double(b->x - a->x) / 100.0 : 0.0;
}

// A name for one object that no other object of the run shares, dead or alive.
std::string idOf(const rh::GameObject& o) {
    const rh::SlotRef r = o.slotRef();
    return std::to_string(r.index) + "." + std::to_string(r.generation);
}

// The level being played (null in the menu).
LevelModels* currentLevel() {
    Gameplay_Script_Handler* screen = Gameplay_Script_Handler::gsh.get();
    if (!screen) return nullptr;
    for (auto& level : screen->totalLevels) {
        rh::GameObject* o = level.get();
        if (o && o->activeInHierarchy())
            if (auto* models = o->getComponent<LevelModels>()) return models;
    }
    return nullptr;
}

// The fish a hunter goes for: the one asked for by its id while it lives; otherwise, of the live
// fish the level counts, the one nearest the crosshair among those within reach, or the nearest
// when none is. Going by the crosshair keeps the choice on the fish being aimed at, where the
// nearest one may change every frame as two swim at about the same distance.
void target(Answer& a, rh::Engine& engine, const Screen& screen, std::string_view wanted) {
    constexpr float kReach = 25;
    LevelModels* level = currentLevel();
    rh::Camera* camera = rh::Camera::main(engine);
    KitCharacterDamage* best = nullptr;
    float bestDistance = 1e9f;
    rh::Vec3 eye;
    if (level && level->enemies && camera) {
        eye = camera->transform().position();
        const rh::Vec3 forward = camera->transform().forward();
        std::vector<KitCharacterDamage*> fish;
        level->enemies->getComponentsInChildren<KitCharacterDamage>(fish);
        float bestScore = 1e9f;
        for (KitCharacterDamage* f : fish) {
            const rh::Vec3 to = f->transform().position() - eye;
            const float d = rh::length(to);
            if (!wanted.empty()) {
                // A fish asked for by name may be one the level does not count (a biting shark).
                if (alive(f) && idOf(f->gameObject()) == wanted) best = f, bestDistance = d;
                continue;
            }
            if (!counts(*level, f)) continue;
            // Within reach the angle from the view decides (1 - cos: 0 straight ahead, 2 behind);
            // beyond it the distance does, after every fish within reach.
            const float score = d <= kReach ? 1 - rh::dot(to, forward) / std::max(d, 1e-4f) : 2 + d;
            if (score < bestScore) bestScore = score, best = f, bestDistance = d;
        }
    }
    if (level && camera) {
        float attackerDistance = 0;
        if (KitCharacterDamage* attacker = attackingPredator(*level, eye, &attackerDistance))
            a.field("attacker", idOf(attacker->gameObject())).field("attackerDistance", double(attackerDistance));
    }
    a.field("found", best != nullptr);
    if (!best) return;
    a.field("id", idOf(best->gameObject()));
    const rh::Pose view{eye, camera->transform().rotation(), {1, 1, 1}};
    const rh::Vec3 local = rh::inverseTransformPoint(view, best->transform().position());
    a.field("distance", double(bestDistance));
    a.field("yaw", double(std::atan2(local.x, local.z) * rh::kRad2Deg));
    a.field("pitch", double(std::atan2(local.y, std::hypot(local.x, local.z)) * rh::kRad2Deg));
    // Where to aim so the spear meets the fish: ahead of it by what it swims while the spear
    // flies, and above it by what the spear sinks on the way.
    const Spear spear = currentSpear(engine);
    rh::Vec3 velocity{};
    if (auto* swim = best->gameObject().getComponent<KitFishSwim>()) velocity = best->transform().forward() * swimmingSpeed(*swim);
    const float flight = bestDistance / spear.speed;
    rh::Vec3 aimPoint = best->transform().position() + velocity * flight;
    aimPoint.y += 0.5f * spear.sink * flight * flight;
    const rh::Vec3 aim = rh::inverseTransformPoint(view, aimPoint);
    a.field("aimYaw", double(std::atan2(aim.x, aim.z) * rh::kRad2Deg));
    a.field("aimPitch", double(std::atan2(aim.y, std::hypot(aim.x, aim.z)) * rh::kRad2Deg));
    a.field("clear", lineOfFireClear(*level, best, eye, camera->transform().forward(), bestDistance, spear.speed, spear.radius));
    const bool ahead = local.z > 0.1f;
    a.field("ahead", ahead);
    if (ahead && screen.size.y > 0) {
        const float t = std::tan(camera->fieldOfView * 0.5f * rh::kDeg2Rad);
        const float aspect = screen.size.x / screen.size.y;
        const rh::Vec2 ndc{local.x / (local.z * t * aspect), local.y / (local.z * t)};
        const rh::Vec2 p = screen.fromTop({(ndc.x + 1) * 0.5f * screen.size.x, (ndc.y + 1) * 0.5f * screen.size.y});
        a.field("x", double(p.x)).field("y", double(p.y));
        // The box the fish covers on the screen: its body's corners as the camera sees them.
        if (auto* body = best->gameObject().getComponent<rh::Collider>()) {
            const rh::Bounds b = body->bounds();
            rh::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
            bool all = true;
            for (int i = 0; i < 8; ++i) {
                const rh::Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
                const rh::Vec3 c = rh::inverseTransformPoint(view, corner);
                if (c.z <= 0.1f) all = false;
                if (!all) break;
                const rh::Vec2 q = screen.fromTop({(c.x / (c.z * t * aspect) + 1) * 0.5f * screen.size.x,
                                                   (c.y / (c.z * t) + 1) * 0.5f * screen.size.y});
                low = {std::min(low.x, q.x), std::min(low.y, q.y)};
                high = {std::max(high.x, q.x), std::max(high.y, q.y)};
            }
            if (all)
                a.field("boxX", double(low.x)).field("boxY", double(low.y))
                    .field("boxW", double(high.x - low.x)).field("boxH", double(high.y - low.y));
        }
    }
}

}  // namespace

std::string probe(rh::Engine& engine, std::string_view query) {
    std::string command(query.substr(0, query.find(' ')));
    std::string arg = command.size() < query.size() ? std::string(query.substr(command.size() + 1)) : std::string();
    rh::EventSystem& events = rh::EventSystem::of(engine);
    const Screen screen{events, events.screenSize()};
    Answer a = started(screen);
    // Every answer says which frame it was read in, so a test's waits count game frames.
    a.field("frame", double(engine.frameCount()));
    if (command == "scene") {
        rh::Scene* scene = engine.activeScene();
        a.field("scene", scene ? scene->name() : std::string()).field("timeScale", double(engine.timeScale()));
    } else if ((command == "element" || command == "slider") && !arg.empty()) {
        rh::GameObject* o = engine.findPath("//" + arg);
        a.field("name", arg);
        describe(a, screen, o);
        // What a label says, as the player reads it.
        if (auto* text = o ? o->getComponent<rh::Text>() : nullptr) a.field("text", text->text);
        if (command == "slider") {
            auto* slider = o ? o->getComponent<rh::Slider>() : nullptr;
            if (!slider) return Answer().field("error", "no slider named " + arg).str();
            a.field("value", double(slider->value()));
        }
    } else if (command == "stick") {
        auto* stick = engine.findObjectOfType<OnScreenJoystick>();
        if (!stick) return Answer().field("error", "no joystick").str();
        describe(a, screen, &stick->gameObject());
        a.field("range", double(stick->movementRange) * screenPerCanvas(screen, stick->gameObject()));
    } else if (command == "pad") {
        auto* pad = engine.findObjectOfType<TouchpadCamera>();
        if (!pad) return Answer().field("error", "no look pad").str();
        describe(a, screen, &pad->gameObject());
        const double perCanvas = screenPerCanvas(screen, pad->gameObject());
        a.field("degreesPerPixel", perCanvas > 0 ? pad->RotationSpeed * pad->dragDegreesPerPixel / perCanvas : 0.0);
    } else if (command == "target") {
        target(a, engine, screen, arg);
    } else if (command == "view") {
        rh::Camera* camera = rh::Camera::main(engine);
        a.field("found", camera != nullptr);
        if (camera) {
            const rh::Vec3 p = camera->transform().position(), f = camera->transform().forward();
            a.field("px", double(p.x)).field("py", double(p.y)).field("pz", double(p.z));
            a.field("yaw", double(std::atan2(f.x, f.z) * rh::kRad2Deg));
            a.field("pitch", double(std::asin(rh::clamp(f.y, -1.0f, 1.0f)) * rh::kRad2Deg));
            a.field("fieldOfView", double(camera->fieldOfView));
        }
    } else if (command == "hit") {
        std::istringstream in(arg);
        float x = 0, y = 0;
        if (!(in >> x >> y)) return Answer().field("error", "hit takes X Y").str();
        const rh::EventSystem::Hit hit = events.hitTest(screen.fromTop({x, y}));
        a.field("element", hit.element ? hit.element->name() : std::string());
        a.field("target", hit.target ? hit.target->gameObject().name() : std::string());
    } else {
        return Answer().field("error", "unknown probe query: " + std::string(query)).str();
    }
    return a.str();
}

#ifdef __EMSCRIPTEN__
namespace {
rh::Engine* probedEngine = nullptr;
char queryBuffer[512];
std::string lastAnswer;
}  // namespace

void exposeProbe(rh::Engine* engine) { probedEngine = engine; }

extern "C" {
// The page writes a NUL-terminated query here, then calls reefhunt_probe.
EMSCRIPTEN_KEEPALIVE char* reefhunt_probe_buffer() { return queryBuffer; }
EMSCRIPTEN_KEEPALIVE int reefhunt_probe_buffer_size() { return int(sizeof queryBuffer); }
EMSCRIPTEN_KEEPALIVE const char* reefhunt_probe() {
    queryBuffer[sizeof queryBuffer - 1] = 0;
    lastAnswer = probedEngine ? probe(*probedEngine, queryBuffer) : std::string("{\"error\":\"the game has not started\"}");
    return lastAnswer.c_str();
}
}
#else
void exposeProbe(rh::Engine*) {}
#endif

}  // namespace drivers
