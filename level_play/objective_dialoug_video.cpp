/*
 * Holds the scene objects of the objective presentation and shows short feedback after a kill.
 * LevelModels sets currentfish when a level is enabled and calls show_Fish_Killed for right and
 * wrong kills. That starts a routine which turns on a caption, waits, and then clears the captions
 * together with the indicators that LevelPlayKitHooks lit. Other code finds the component through
 * _instance.
 */
#include "level_play/objective_dialoug_video.h"

#include <initializer_list>


namespace {

// Skips an empty handle, so the lists below also work in a scene where some of these objects are
// absent.
void setActive(const rh::Handle<rh::GameObject>& h, bool on) {
    if (rh::GameObject* o = h.get()) o->setActive(on);
}

}  // namespace

// The component that wakes last becomes the one others reach.
void ObjectiveDialougVideo::awake() { _instance = this; }

void ObjectiveDialougVideo::remapReferences(const rh::Remap& remap) {
    // Pointers are listed so that apply works on the members themselves and not on copies. A new
    // handle member must be added here as well.
    for (rh::Handle<rh::GameObject>* h : {
             &objectiveCamera, &allFishes,     &allFishes_UI,  &Baracuda,     &Baracuda_UI,
             &Baracuda_UI2,    &Bluetang,      &Bluetang_UI,   &Bluetang_UI2, &Eel,
             &Eel_UI,          &Eel_UI2,       &Mantaray,      &Mantaray_UI,  &Mantaray_UI2,
             &Napolean,        &Napolean_UI,   &Napolean_UI2,  &Stonefish,    &Stonefish_UI,
             &Stonefish_UI2,   &Sunfish,       &Sunfish_UI,    &Sunfish_UI2,  &Shark,
             &Shark_UI,        &Shark_UI2,     &Tuna,          &Tuna_UI,      &Tuna_UI2,
             &kill_Text,       &wrong_Text,    &perfect_Text,  &niceshot_Text,
         })
        remap.apply(*h);
}

void ObjectiveDialougVideo::onEnable_ObjectiveDialoug() {
    engine().log().write("In On Enable Function");
    setActive(objectiveCamera, true);
    if (currentfish == fishes::Shark) engine().log().write("Shark Active");
}

void ObjectiveDialougVideo::OnDisable_ObjectiveDialoug() {
    // Turns off more than opening turns on: the species objects are cleared here too, whoever
    // activated them.
    for (const rh::Handle<rh::GameObject>* h : {&allFishes, &objectiveCamera, &Baracuda, &Bluetang,
                                                &Eel, &Mantaray, &Napolean, &Shark, &Stonefish,
                                                &Sunfish, &Tuna})
        setActive(*h, false);
}

// Returns without waiting for the caption to end. Each call starts its own routine and leaves
// earlier ones running.
void ObjectiveDialougVideo::show_Fish_Killed(bool done) { startRoutine(fishkilled_hintText(done)); }

rh::Routine ObjectiveDialougVideo::fishkilled_hintText(bool done) {
    if (done) {
        const int r = engine().random().range(0, 3);
        // 0 picks the kill caption, 1 the nice-shot one, and any other result the perfect one, so
        // a caption appears whatever the draw.
        if (r == 0) setActive(kill_Text, true);
        else if (r == 1) setActive(niceshot_Text, true);
        else setActive(perfect_Text, true);
    } else {
        // No random choice here: a wrong kill has a single caption.
        setActive(wrong_Text, true);
    }
    // The species indicator is already lit at this point when the kill came through
    // characterKilled, so it shares this wait and is cleared with the caption.
    co_await rh::waitSeconds(kFeedbackSeconds);
    // The feedback is one shared slot, not one per kill: whichever routine ends first clears
    // the captions and indicators of every kill since.
    for (const rh::Handle<rh::GameObject>* h :
         {&wrong_Text, &kill_Text, &niceshot_Text, &perfect_Text, &Baracuda_UI2, &Bluetang_UI2,
          &Eel_UI2, &Mantaray_UI2, &Napolean_UI2, &Shark_UI2, &Stonefish_UI2, &Sunfish_UI2,
          &Tuna_UI2})
        setActive(*h, false);
}

// currentfish is bound through the Fishes name table, the dialog's own enum, so level species
// names such as tunafish need not match it.
void ObjectiveDialougVideo::bind(rh::Binder<ObjectiveDialougVideo>& b) {
    b.op("onEnable_ObjectiveDialoug", &ObjectiveDialougVideo::onEnable_ObjectiveDialoug)
        .op("OnDisable_ObjectiveDialoug", &ObjectiveDialougVideo::OnDisable_ObjectiveDialoug)
        .op("show_Fish_Killed", &ObjectiveDialougVideo::show_Fish_Killed)
        .enumField("currentfish", &ObjectiveDialougVideo::currentfish, enumNames<Fishes>());
}
