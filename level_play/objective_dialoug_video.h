#pragma once
// The objective dialog's preview (its own camera and fish models) and the short kill feedback:
// a caption and the killed species' indicator for two seconds after every kill.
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
    rh::Handle<rh::GameObject> Baracuda, Baracuda_UI, Baracuda_UI2;
    rh::Handle<rh::GameObject> Bluetang, Bluetang_UI, Bluetang_UI2;
    rh::Handle<rh::GameObject> Eel, Eel_UI, Eel_UI2;
    rh::Handle<rh::GameObject> Mantaray, Mantaray_UI, Mantaray_UI2;
    rh::Handle<rh::GameObject> Napolean, Napolean_UI, Napolean_UI2;
    rh::Handle<rh::GameObject> Stonefish, Stonefish_UI, Stonefish_UI2;
    rh::Handle<rh::GameObject> Sunfish, Sunfish_UI, Sunfish_UI2;
    rh::Handle<rh::GameObject> Shark, Shark_UI, Shark_UI2;
    rh::Handle<rh::GameObject> Tuna, Tuna_UI, Tuna_UI2;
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
};
