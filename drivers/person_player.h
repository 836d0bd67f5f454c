#pragma once
// A test player at the keyboard and mouse, playing level 1 in the window from what the screen
// shows. Buttons are clicked where they are drawn. In the level it reads the picture's pick pass
// for the fish drawn there, turns the view onto the one nearest the crosshair with mouse motion,
// swims with W and S by how large that fish looks, and fires with the left button when the
// crosshair is on it. It never reads where a fish is or how it swims: it aims at where the fish
// is drawn, with no lead, decides every 12 frames (200 ms of game time on the test clock) and
// misses its aim by about a degree, drawn from its own seeded generator so that a run repeats.
// Every input goes through the window's event callbacks, as the window system's events do.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"

class KitCharacterDamage;

namespace drivers {

class DrivenWindow;

struct PersonResult {
    bool won = false;
    int attempts = 0;
    int shots = 0;
    int decisions = 0;
    double secondsUsed = 0;  // of the level's countdown, in the last attempt
    std::string kills;       // the kill counter at the end, "3/3"
    std::string result;      // the completion dialog's result line
};

class PersonPlayer {
public:
    PersonPlayer(rh::Engine& engine, DrivenWindow& window, uint64_t seed, std::ostream& log);

    // After each frame the window showed: the input for the next one. False once the player is
    // done (the level won, or lost on its last attempt, or the time it allows itself is up).
    bool afterFrame();
    const PersonResult& result() const { return result_; }

    static constexpr int kDecisionFrames = 12;
    static constexpr int kAttempts = 3;

private:
    // A fish as the pick pass shows it: how many pixels, their centre and their box.
    struct Sighting {
        KitCharacterDamage* fish = nullptr;
        long pixels = 0;
        double sumX = 0, sumY = 0;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
    };

    void decide();
    void hunt();
    void finish(bool won);
    std::vector<Sighting> look();
    // A click on the named button where it is drawn, when a finger or the mouse would reach it.
    bool click(const std::string& path);
    bool shown(const std::string& path) const;
    void hold(char key, bool down);
    void releaseAll();
    // Mouse motion of `dx`, `dy` counts (y up), spread over the next few frames as a hand moves.
    void turn(double dx, double dy);
    void moveCursor(double dx, double dy);
    float viewYaw() const;
    float viewPitch() const;
    double gauss();

    rh::Engine& engine_;
    DrivenWindow& window_;
    std::ostream& log_;
    rh::Random random_;
    PersonResult result_;
    bool done_ = false;
    int64_t frame_ = 0;
    int64_t giveUpFrame_ = 0;

    // A click in progress: the cursor is moved, then the button goes down, then up.
    int clickStage_ = 0;
    double clickX_ = 0, clickY_ = 0;
    bool fireHeld_ = false;
    bool wHeld_ = false, sHeld_ = false;
    // Where the cursor is in window coordinates (GLFW keeps moving it with a captured cursor).
    double cursorX_ = 0, cursorY_ = 0;
    double turnLeftX_ = 0, turnLeftY_ = 0;
    int turnFrames_ = 0;

    // Degrees the view turns per count of mouse motion, felt out once at the start of play.
    double degreesPerCount_ = 0;
    bool calibrating_ = false;
    float calibrationYaw_ = 0;
    int calibrationTries_ = 0;

    bool inPlay_ = false;
    double levelStartTime_ = 0;
    rh::Handle<KitCharacterDamage> target_;
    float swept_ = 0;  // degrees turned looking for a fish since one was last seen
    int searchSwim_ = 0;
};

// `reefhunt --person`: plays level 1 in `window`, logs what it did and returns 0 on a win.
int runPerson(rh::Engine& engine, DrivenWindow& window, uint64_t seed, std::ostream& out);

}  // namespace drivers
