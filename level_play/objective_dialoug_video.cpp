/*
 * Switches the objective dialog's preview objects and the short kill feedback on and off. Opening
 * the dialog turns on its camera; closing it turns off the camera, allFishes and the species
 * models. A kill starts a routine that shows one caption, waits, then hides the captions and the
 * species indicators. Models and indicators are only ever switched off here.
 */
#include "level_play/objective_dialoug_video.h"

#include <initializer_list>

namespace {

// An empty handle is skipped, so a scene may leave a reference unset.
void setActive(const rh::Handle<rh::GameObject>& h, bool on) {
    if (rh::GameObject* o = h.get()) o->setActive(on);
}

}  // namespace

void ObjectiveDialougVideo::awake() { _instance = this; }

void ObjectiveDialougVideo::remapReferences(const rh::Remap& remap) {
    for (rh::Handle<rh::GameObject>* h : {&objectiveCamera, &allFishes, &allFishes_UI, &kill_Text,
                                          &wrong_Text, &perfect_Text, &niceshot_Text})
        remap.apply(*h);
    // Goes through the table's member pointers, so a species added there is remapped without a
    // change here.
    for (const SpeciesRefs& s : kSpeciesRefs)
        for (Ref r : {s.model, s.badge, s.indicator}) remap.apply(this->*r);
}

void ObjectiveDialougVideo::onEnable_ObjectiveDialoug() {
    engine().log().write("In On Enable Function");
    setActive(objectiveCamera, true);
    if (currentfish == fishes::Shark) engine().log().write("Shark Active");
}

void ObjectiveDialougVideo::OnDisable_ObjectiveDialoug() {
    setActive(allFishes, false);
    setActive(objectiveCamera, false);
    for (size_t row : kSpeciesInDialogOrder) setActive(this->*kSpeciesRefs[row].model, false);
}

void ObjectiveDialougVideo::show_Fish_Killed(bool done) { startRoutine(fishkilled_hintText(done)); }

rh::Routine ObjectiveDialougVideo::fishkilled_hintText(bool done) {
    if (done) {
        // Any draw other than 0 or 1 falls through to perfect_Text.
        const int r = engine().random().range(0, 3);
        if (r == 0) setActive(kill_Text, true);
        else if (r == 1) setActive(niceshot_Text, true);
        else setActive(perfect_Text, true);
    } else {
        setActive(wrong_Text, true);
    }
    // With kills at 0 s and 1.5 s, the first routine clears at 2 s, so the second caption shows
    // for 0.5 s.
    co_await rh::waitSeconds(kFeedbackSeconds);
    // The feedback is one shared slot, not one per kill: whichever routine ends first clears
    // the captions and indicators of every kill since.
    for (const rh::Handle<rh::GameObject>* h : {&wrong_Text, &kill_Text, &niceshot_Text, &perfect_Text})
        setActive(*h, false);
    for (size_t row : kSpeciesInDialogOrder) setActive(this->*kSpeciesRefs[row].indicator, false);
}

void ObjectiveDialougVideo::bind(rh::Binder<ObjectiveDialougVideo>& b) {
    b.op("onEnable_ObjectiveDialoug", &ObjectiveDialougVideo::onEnable_ObjectiveDialoug)
        .op("OnDisable_ObjectiveDialoug", &ObjectiveDialougVideo::OnDisable_ObjectiveDialoug)
        .op("show_Fish_Killed", &ObjectiveDialougVideo::show_Fish_Killed)
        .enumField("currentfish", &ObjectiveDialougVideo::currentfish, enumNames<Fishes>());
}
