// Writes every clip the game names into one folder as 16-bit mono 44.1 kHz WAV files:
//   reefhunt_synth OUT_DIR
// The same input always gives the same bytes. Lengths are those the scenes declare.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "effects.h"
#include "music.h"

namespace {

struct Recipe {
    const char* name;
    double seconds;
    std::function<synth::Buffer(double)> make;
};

std::vector<Recipe> recipes() {
    using namespace synth;
    auto sightsUp = [](double s) { return sights(s, true); };
    auto sightsDown = [](double s) { return sights(s, false); };
    auto bed = [](double s) { return ambientBed(s, 0xbed); };
    return {
        {"menu_music", 95, menuMusic},
        {"MainMenuMusic", 96, menuMusic},
        {"gameplay_music", 120, underwaterMusic},
        {"GameplayMusic", 128, underwaterMusic},
        {"button_click", 0.2, buttonClick},
        {"ButtonClick", 0.15, buttonClick},
        {"level_fail", 3.5, levelFail},
        {"LevelFail", 3.5, levelFail},
        {"level_complete", 4, levelComplete},
        {"LevelComplete", 4, levelComplete},
        {"underwater_ambience", 30, bed},
        {"ReefAmbience", 40, bed},
        {"player_die", 2, playerDie},
        {"player_drown", 3, playerDrown},
        {"sights_up", 0.3, sightsUp},
        {"sights_down", 0.3, sightsDown},
        {"spear_shot", 0.6, spearShot},
        {"spear_hit", 0.4, spearHit},
        {"bubbles", 1.5, bubbles},
        {"shark_bite", 0.6, sharkBite},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: reefhunt_synth OUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Each clip is independent: render them side by side, the long loops dominate.
    std::vector<std::future<bool>> done;
    for (const Recipe& r : recipes()) {
        done.push_back(std::async(std::launch::async, [r, dir] {
            std::string path = (dir / (std::string(r.name) + ".wav")).string();
            if (synth::writeWav(path, r.make(r.seconds))) return true;
            std::fprintf(stderr, "reefhunt_synth: cannot write %s\n", path.c_str());
            return false;
        }));
    }
    bool ok = true;
    for (auto& d : done) ok = d.get() && ok;
    return ok ? 0 : 1;
}
