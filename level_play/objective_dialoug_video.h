#pragma once
// The objective dialog's preview (its own camera and fish models) and the short kill feedback:
// a caption and the killed species' indicator for two seconds after every kill.
#include <array>

#include "platform/core/engine.h"
#include "shared/game_enums.h"

class ObjectiveDialougVideo : public rh::Behaviour<ObjectiveDialougVideo> {
public:
    using fishes = Fishes;

    // Registered before any level activates, which writes currentfish while it does.
    static constexpr int kExecutionOrder = -100;
    static constexpr double kFeedbackSeconds = 2.0;

    // The scene's dialog. A handle, so it reads as empty once its scene is gone.
    static inline rh::EngineStatic<rh::Handle<ObjectiveDialougVideo>> _instance;

    fishes currentfish = fishes::Baracuda;
    rh::Handle<rh::GameObject> objectiveCamera;
    rh::Handle<rh::GameObject> allFishes;
    rh::Handle<rh::GameObject> allFishes_UI;
    // For each species, by its dialog name: its preview model (Shark), its badge (Shark_UI) and
    // its kill indicator (Shark_UI2).
#define REEF_HUNT_DIALOG_SPECIES_FIELDS(kit, dialog, ...) \
    rh::Handle<rh::GameObject> dialog, dialog##_UI, dialog##_UI2;
    REEF_HUNT_SPECIES(REEF_HUNT_DIALOG_SPECIES_FIELDS)
#undef REEF_HUNT_DIALOG_SPECIES_FIELDS
    rh::Handle<rh::GameObject> kill_Text;
    rh::Handle<rh::GameObject> wrong_Text;
    rh::Handle<rh::GameObject> perfect_Text;
    rh::Handle<rh::GameObject> niceshot_Text;

    void awake() override;
    void remapReferences(const rh::Remap& remap) override;

    void onEnable_ObjectiveDialoug();
    void OnDisable_ObjectiveDialoug();
    void show_Fish_Killed(bool done);
    rh::Routine fishkilled_hintText(bool done);

    static void bind(rh::Binder<ObjectiveDialougVideo>& b);

    using Ref = rh::Handle<rh::GameObject> ObjectiveDialougVideo::*;
    struct SpeciesRefs {
        Ref model, badge, indicator;
    };
    // Each species' three fields, in the species table's order (by KitFishType).
    static const std::array<SpeciesRefs, kSpecies.size()> kSpeciesRefs;
};

#define REEF_HUNT_DIALOG_SPECIES_REFS(kit, dialog, ...)                                 \
    ObjectiveDialougVideo::SpeciesRefs{&ObjectiveDialougVideo::dialog,                 \
                                       &ObjectiveDialougVideo::dialog##_UI,            \
                                       &ObjectiveDialougVideo::dialog##_UI2},
inline constexpr std::array<ObjectiveDialougVideo::SpeciesRefs, kSpecies.size()>
    ObjectiveDialougVideo::kSpeciesRefs{REEF_HUNT_SPECIES(REEF_HUNT_DIALOG_SPECIES_REFS)};
#undef REEF_HUNT_DIALOG_SPECIES_REFS
