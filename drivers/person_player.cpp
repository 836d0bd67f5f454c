/*
 * Plays the first level through window input, one step per shown frame. `afterFrame` first carries
 * on what is under way (a turn, a fire button to let go, a click in stages) and then, on every
 * twelfth frame with no click pending, lets `decide` choose by the scene and the dialogs shown. In
 * play, `decide` hands over to `hunt`, which measures the mouse once and from then on uses the
 * sightings of `look` to steer, swim and shoot. Turns and clicks are only noted where they are
 * decided and sent over the following frames, so the frame counters and stages are the link
 * between the two halves. `finish` lets go of everything held and ends the run.
 */
#include "drivers/person_player.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <unordered_map>

#include "drivers/driven_window.h"
#include "drivers/hunt_rules.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace drivers {

namespace {

// Standard deviation of the aiming error, applied to yaw and pitch separately.
constexpr double kAimErrorDegrees = 1.0;
// Fewer pixels than this is a fleck a player would not take for a fish.
constexpr long kMinPixels = 12;
// How large a fish looks (degrees across) when the player stops swimming towards it, when it
// backs off, and below which it does not shoot.
constexpr float kNearEnough = 9, kTooNear = 30, kShootable = 3.5f;
// Must stay below `kDecisionFrames`, so that a turn has ended and shows in the picture before the
// next decision measures from it.
constexpr int kTurnFrames = 6;
// Mouse counts sent in one go to measure how far the view turns.
constexpr double kCalibrationCounts = 200;
// Long enough for three attempts at the level's two minutes with the menus in between.
constexpr int64_t kFrameLimit = 60 * 60 * 9;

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

// Maps the fish's whole object tree to one index, since its parts are drawn under their own ids.
// An id is the slot index plus one, which leaves 0 for pixels where nothing was drawn.
void collectPickIds(const rh::GameObject& o, int fish, std::unordered_map<uint32_t, int>& ids) {
    ids[o.slotRef().index + 1] = fish;
    for (const auto& child : o.children()) collectPickIds(*child, fish, ids);
}

// A missing object or one without a text gives an empty string, so results can be gathered in
// whatever state the game is.
std::string textOf(rh::Engine& engine, const std::string& path) {
    rh::GameObject* o = engine.findPath("//" + path);
    auto* text = o ? o->getComponent<rh::Text>() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace

PersonPlayer::PersonPlayer(rh::Engine& engine, DrivenWindow& window, uint64_t seed, std::ostream& log)
    : engine_(engine), window_(window), log_(log), random_(seed) {
    giveUpFrame_ = kFrameLimit;
    cursorX_ = window_.windowWidth() / 2.0;
    cursorY_ = window_.windowHeight() / 2.0;
}

// Returns a number with mean 0 and deviation 1. Each call takes two draws from the generator, in a
// fixed order, so adding or dropping a call shifts all later errors of a run. The floor on `u`
// keeps the logarithm finite and limits the result to about 6.4.
double PersonPlayer::gauss() {
    // Box-Muller on the player's own generator, the same on every machine.
    const double u = std::max(1e-9, double(random_.value()));
    const double v = random_.value();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * rh::kPi * v);
}

bool PersonPlayer::shown(const std::string& path) const {
    rh::GameObject* o = engine_.findPath("//" + path);
    return o && o->activeInHierarchy();
}

// Degrees around the vertical axis: 0 looks along +z, 90 along +x. Without a main camera it reads
// 0.
float PersonPlayer::viewYaw() const {
    rh::Camera* camera = rh::Camera::main(engine_);
    if (!camera) return 0;
    const rh::Vec3 f = camera->transform().forward();
    return std::atan2(f.x, f.z) * rh::kRad2Deg;
}

float PersonPlayer::viewPitch() const {
    rh::Camera* camera = rh::Camera::main(engine_);
    if (!camera) return 0;
    // Rounding can push the component just past 1, where asin has no answer; the clamp prevents
    // that.
    return std::asin(rh::clamp(camera->transform().forward().y, -1.0f, 1.0f)) * rh::kRad2Deg;
}

// Sends a key event only when the state changes, so it can be called at every decision. Any key
// other than 'w' is tracked as S.
void PersonPlayer::hold(char key, bool down) {
    bool& held = key == 'w' ? wHeld_ : sHeld_;
    if (held == down) return;
    held = down;
    window_.sendKey(key, down);
}

// Also drops the rest of a turn: clearing the frame count is enough, because `turn` sets new
// amounts before they are read again.
void PersonPlayer::releaseAll() {
    hold('w', false);
    hold('s', false);
    if (fireHeld_) window_.sendMouseButton(0, false);
    fireHeld_ = false;
    turnFrames_ = 0;
}

void PersonPlayer::moveCursor(double dx, double dy) {
    cursorX_ += dx;
    cursorY_ -= dy;  // window y grows downward
    window_.sendCursor(cursorX_, cursorY_);
}

// Replaces what is left of an earlier turn instead of adding to it, as each decision measures its
// angles afresh.
void PersonPlayer::turn(double dx, double dy) {
    turnLeftX_ = dx;
    turnLeftY_ = dy;
    turnFrames_ = kTurnFrames;
}

// Only starts a click; `afterFrame` sends it over the next three frames. True means a click is on
// its way, so callers can try buttons in order and stop at the first that takes it.
bool PersonPlayer::click(const std::string& path) {
    rh::GameObject* o = engine_.findPath("//" + path);
    auto* button = o && o->activeInHierarchy() ? o->getComponent<rh::Button>() : nullptr;
    if (!button || !button->acceptsPointer()) return false;
    rh::EventSystem& events = rh::EventSystem::of(engine_);
    auto at = events.screenPoint(*o, {0.5f, 0.5f});
    // The button must be the topmost thing at its own centre; one covered by a dialog or card is
    // refused.
    if (!at || events.hitTest(*at).target != button) return false;
    // Screen points count framebuffer pixels up from the bottom; the cursor, window coordinates
    // down from the top.
    const rh::Vec2 size = events.screenSize();
    if (size.x <= 0 || size.y <= 0) return false;
    // With a 1600x1200 framebuffer and an 800x600 window, the screen point (400, 900) becomes
    // (200, 150).
    clickX_ = at->x * window_.windowWidth() / size.x;
    clickY_ = (size.y - at->y) * window_.windowHeight() / size.y;
    clickStage_ = 1;
    return true;
}

// Finds the fish in view by counting the pixels drawn with their ids. An empty list means no
// level, no fish that counts, none large enough in the picture, or a failed pick pass, which is
// logged.
std::vector<PersonPlayer::Sighting> PersonPlayer::look() {
    std::vector<Sighting> seen;
    LevelModels* level = currentLevel();
    if (!level || !level->enemies) return seen;
    // Which drawn objects are the fish worth a spear: a player knows a fish when they see one.
    std::vector<KitCharacterDamage*> fish;
    level->enemies->getComponentsInChildren<KitCharacterDamage>(fish);
    std::unordered_map<uint32_t, int> owner;
    for (KitCharacterDamage* f : fish) {
        if (!counts(*level, f)) continue;
        // The index is taken before the push, so it is the place the new sighting is about to get.
        collectPickIds(f->gameObject(), int(seen.size()), owner);
        seen.push_back({f});
    }
    std::vector<uint32_t> ids;
    int w = 0, h = 0;
    std::string error;
    if (seen.empty() || !window_.pickIds(engine_, ids, w, h, error)) {
        if (!error.empty()) log_ << "person: " << error << "\n";
        return {};
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t id = ids[size_t(y) * size_t(w) + size_t(x)];
            if (id == 0) continue;
            auto it = owner.find(id);
            if (it == owner.end()) continue;
            Sighting& s = seen[size_t(it->second)];
            // The first pixel sets the box; starting from the zeros would stretch it to the
            // picture's corner.
            if (s.pixels == 0) s.minX = s.maxX = x, s.minY = s.maxY = y;
            ++s.pixels;
            // Half a pixel is added to count from pixel centres, so a fish drawn evenly about the
            // middle averages to exactly half the width.
            s.sumX += x + 0.5;
            s.sumY += y + 0.5;
            s.minX = std::min(s.minX, x), s.maxX = std::max(s.maxX, x);
            s.minY = std::min(s.minY, y), s.maxY = std::max(s.maxY, y);
        }
    // Removal waits until the counting is over, because `owner` refers to sightings by index.
    std::erase_if(seen, [](const Sighting& s) { return s.pixels < kMinPixels; });
    return seen;
}

bool PersonPlayer::afterFrame() {
    ++frame_;
    if (turnFrames_ > 0) {
        // Dividing what is left by the frames left gives even steps (60 counts go out as 10 a
        // frame), and the last step takes the whole remainder.
        const double dx = turnLeftX_ / turnFrames_, dy = turnLeftY_ / turnFrames_;
        turnLeftX_ -= dx;
        turnLeftY_ -= dy;
        --turnFrames_;
        moveCursor(dx, dy);
    }
    // The fire button goes up the frame after it went down: one click, one spear.
    if (fireHeld_) {
        window_.sendMouseButton(0, false);
        fireHeld_ = false;
    }
    // One stage per frame, so the game sees the pointer arrive before the press, and the press
    // before the release. No decision is made until the stage is back at 0.
    if (clickStage_ == 1) {
        // The tracked position follows the click, so later mouse motion goes on from there without
        // a jump.
        cursorX_ = clickX_, cursorY_ = clickY_;
        window_.sendCursor(clickX_, clickY_);
        clickStage_ = 2;
    } else if (clickStage_ == 2) {
        window_.sendMouseButton(0, true);
        clickStage_ = 3;
    } else if (clickStage_ == 3) {
        window_.sendMouseButton(0, false);
        clickStage_ = 0;
    }
    if (frame_ >= giveUpFrame_) {
        log_ << "person: gave up after " << frame_ << " frames\n";
        finish(false);
    }
    if (!done_ && frame_ % kDecisionFrames == 0 && clickStage_ == 0) decide();
    return !done_;
}

// Input is released first so that no key stays down after the run. The dialog's lines are read
// only on a win.
void PersonPlayer::finish(bool won) {
    releaseAll();
    result_.won = won;
    result_.kills = textOf(engine_, "fish_Killed/#1");
    if (won) result_.result = textOf(engine_, "ResultText") + ", " + textOf(engine_, "ResultAimText");
    done_ = true;
}

// Does at most one thing per call, tested from the topmost layer down: an advertisement, the menu,
// the dialogs, then play.
void PersonPlayer::decide() {
    ++result_.decisions;
    rh::Scene* scene = engine_.activeScene();
    if (!scene) return;
    // An advertisement card over anything: closed as soon as it may be.
    if (click("AdCloseButton")) return;
    if (scene->name() == "MainMenu") {
        if (click("AcceptButton") || click("playButton")) return;
        if (shown("level_selection")) {
            // The highest card shown counts. From card 3 it takes two decisions to go left and a
            // third to press play.
            int card = 0;
            for (int k = 1; k <= 8; ++k)
                if (shown("level_" + std::to_string(k))) card = k;
            if (card > 1) click("leftArrow");
            else if (card == 1) click("playButtonLSS");
        }
        return;
    }
    if (scene->name() != "Level1") return;
    const bool dialog = shown("level_complete") || shown("level_fail") || shown("rate_us_dialoug") ||
                        shown("objective_dailoug") || shown("pause_dailoug");
    // `inPlay_` lets this run once when a dialog interrupts play, not at each decision while it
    // stays open.
    if (dialog && inPlay_) {
        result_.secondsUsed = engine_.time().gameTime - levelStartTime_;
        releaseAll();
        inPlay_ = false;
        if (shown("level_fail"))
            log_ << "person: attempt " << result_.attempts << " lost (" << textOf(engine_, "fish_Killed/#1") << ")\n";
    }
    if (shown("level_complete")) {
        finish(true);
    } else if (shown("rate_us_dialoug")) {
        click("NotNowButton");
    } else if (shown("level_fail")) {
        if (result_.attempts >= kAttempts) finish(false);
        else click("FailRestartButton");
    } else if (shown("objective_dailoug")) {
        if (click("ObjectiveOkButton")) {
            // An attempt counts from the accepted objective, so a click that was refused adds
            // nothing. The target and the sweep start afresh with it.
            ++result_.attempts;
            target_.reset();
            swept_ = 0;
        }
    } else if (shown("pause_dailoug")) {
        click("ResumeButton");
    } else if (shown("vorl_movementControls")) {
        if (!inPlay_) {
            inPlay_ = true;
            levelStartTime_ = engine_.time().gameTime;
        }
        hunt();
    }
}

// One decision in play. Until the mouse has been measured it does nothing else, since all later
// turns are divided by `degreesPerCount_`.
void PersonPlayer::hunt() {
    // The first key tells the game the player is at the keyboard; the mouse then looks.
    if (degreesPerCount_ == 0) {
        if (!calibrating_) {
            hold('w', true);
            calibrationYaw_ = viewYaw();
            moveCursor(kCalibrationCounts, 0);
            calibrating_ = true;
            return;
        }
        // Read one decision after the motion was sent, when the view has had time to follow. A
        // turn of 20 degrees for 200 counts gives 0.1 a count; the sign is kept, so a mouse that
        // turns the other way works too.
        const double turned = rh::deltaAngle(calibrationYaw_, viewYaw());
        calibrating_ = false;
        if (std::fabs(turned) > 0.05) {
            degreesPerCount_ = turned / kCalibrationCounts;
            log_ << "person: the mouse turns the view " << degreesPerCount_ << " degrees a count\n";
            turn(-kCalibrationCounts, 0);
        } else if (++calibrationTries_ > 20) {
            log_ << "person: the mouse does not turn the view\n";
            finish(false);
        }
        return;
    }

    rh::Camera* camera = rh::Camera::main(engine_);
    const std::vector<Sighting> seen = look();
    int w = window_.framebufferWidth(), h = window_.framebufferHeight();
    if (!camera || w <= 0 || h <= 0) return;
    const double tanV = std::tan(camera->fieldOfView * 0.5 * rh::kDeg2Rad);
    const double tanH = tanV * w / h;
    // Pixels are not evenly spaced in angle, so the offset goes through the view's tangent: with
    // `tanH` 1 and a width of 800, x = 600 gives atan(0.5), about 26.6 degrees. Right and up are
    // positive.
    auto yawOf = [&](double x) { return std::atan((x - w / 2.0) / (w / 2.0) * tanH) * rh::kRad2Deg; };
    auto pitchOf = [&](double y) { return std::atan((h / 2.0 - y) / (h / 2.0) * tanV) * rh::kRad2Deg; };

    // The same fish while it is in sight; else the one drawn nearest the crosshair.
    const Sighting* best = nullptr;
    for (const Sighting& s : seen)
        if (s.fish == target_.get()) best = &s;
    if (!best) {
        // The angle off the crosshair decides, not the fish's size, so the new target is the one
        // that needs the least turning.
        double nearest = 1e9;
        for (const Sighting& s : seen) {
            const double off = std::hypot(yawOf(s.sumX / s.pixels), pitchOf(s.sumY / s.pixels));
            if (off < nearest) nearest = off, best = &s;
        }
        target_ = best ? best->fish : nullptr;
    }
    if (!best) {
        // Nothing in sight: look round, level with the reef below; after a whole turn, swim on.
        hold('s', false);
        hold('w', searchSwim_ > 0);
        if (searchSwim_ > 0) --searchSwim_;
        swept_ += 25;
        // At 25 degrees a decision the fifteenth completes the round; W is then held for the next
        // ten decisions while the view goes on turning.
        if (swept_ >= 360) swept_ = 0, searchSwim_ = 10;
        // The pitch goes half the way to 8 degrees below level each time: from 0 it moves down 4,
        // then 2.
        turn(25 / degreesPerCount_, (-8 - viewPitch()) * 0.5 / degreesPerCount_);
        return;
    }
    swept_ = 0;
    // The error goes in before both the shot test and the turn, so the player can fire when
    // slightly off and steers by the same mistaken reading.
    const double yaw = yawOf(best->sumX / best->pixels) + kAimErrorDegrees * gauss();
    const double pitch = pitchOf(best->sumY / best->pixels) + kAimErrorDegrees * gauss();
    // Takes the longer side of the box at the average angle per pixel: with a 60 degree view 600
    // pixels high, 90 pixels are 9 degrees.
    const double across = std::max(best->maxX - best->minX + 1, best->maxY - best->minY + 1) * 2 *
                          std::atan(tanV) * rh::kRad2Deg / h;
    const double narrow = std::min(best->maxX - best->minX + 1, best->maxY - best->minY + 1) * 2 *
                          std::atan(tanV) * rh::kRad2Deg / h;

    // Swim closer to a small fish ahead, stop near one, back off one that fills the view.
    const bool ahead = std::fabs(yaw) < 25 && std::fabs(pitch) < 25;
    hold('w', ahead && across < kNearEnough);
    hold('s', across > kTooNear);

    // On it: within a good part of the fish's size, as drawn.
    const double within = std::clamp(0.35 * narrow, 0.75, 3.0);
    if (std::fabs(yaw) < within && std::fabs(pitch) < within && across > kShootable) {
        window_.sendMouseButton(0, true);
        fireHeld_ = true;
        ++result_.shots;
        log_ << "person: shot " << result_.shots << " at " << rh::shortestDecimal(float(engine_.time().gameTime - levelStartTime_))
             << " s, fish " << rh::shortestDecimal(float(across)) << " degrees across, off by "
             << rh::shortestDecimal(float(yaw)) << ", " << rh::shortestDecimal(float(pitch)) << "\n";
    }
    const double gain = 0.85;
    const double most = 40;
    // Turns 85 % of the way, so an error of 20 degrees leaves 3 for the next decision instead of
    // swinging past. The cap of 40 limits a single turn.
    turn(std::clamp(yaw * gain, -most, most) / degreesPerCount_, std::clamp(pitch * gain, -most, most) / degreesPerCount_);
}

int runPerson(rh::Engine& engine, DrivenWindow& window, uint64_t seed, std::ostream& out) {
    PersonPlayer person(engine, window, seed, out);
    // The callback's false, once the player is done, is what ends the window's loop; `person` has
    // to outlive it.
    window.run(engine, [&](rh::Engine&) { return person.afterFrame(); });
    const PersonResult& r = person.result();
    out << "person: level 1 " << (r.won ? "won" : "lost") << " in " << r.attempts << " attempt(s), "
        << r.shots << " shots, kills " << r.kills << ", " << rh::shortestDecimal(float(r.secondsUsed))
        << " game seconds used, " << r.decisions << " decisions";
    if (!r.result.empty()) out << "; the dialog says: " << r.result;
    out << "\n";
    out.flush();
    return r.won ? 0 : 1;
}

}  // namespace drivers
