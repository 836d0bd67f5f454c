#pragma once
// The end of a level told to the player. When the last fish the level asks for falls it takes
// the hunt's result (kills, time left, spears fired and spears that struck), rates it with the
// star rules of level_records.h and keeps the level's best stars and best time in the store.
// The completion dialog then shows the result and its stars; the failure dialog says why the
// hunt ended: the diver was killed, a wrong fish on a strict level, or the time ran out. Lives
// beside the countdown on the gameplay screen's object.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "shared/level_records.h"

namespace rh {
class Text;
}
class KitWeapon;
class LevelModels;

class LevelResult : public rh::Behaviour<LevelResult> {
public:
    rh::Handle<rh::Text> resultText;      // on the completion dialog: kills and time
    rh::Handle<rh::Text> aimText;         // and spears fired and hits
    std::vector<rh::Handle<rh::GameObject>> starsEarned;  // shown one per star, in order
    rh::Handle<rh::Text> failReasonText;  // on the failure dialog
    // Read-only, for the inspector and scenarios.
    bool recorded = false;
    int32_t kills = 0;
    int32_t shots = 0;
    int32_t hits = 0;
    int32_t timeLeft = 0;
    int32_t stars = 0;

    void start() override;
    void update() override;
    void remapReferences(const rh::Remap& remap) override;

    // "3 fish in 0:42 with 1:18 left" and "5 spears, 3 hits".
    static std::string huntLine(const HuntResult& r);
    static std::string aimLine(const HuntResult& r);

    static void bind(rh::Binder<LevelResult>& b);

private:
    LevelModels* level() const;
    void record(const LevelModels& level);
    void showCompletion();
    void showFailure();
    std::string failReason() const;

    std::vector<rh::Handle<KitWeapon>> weapons_;
    HuntResult result_;
    bool completionShown_ = false;
    bool failureShown_ = false;
};
