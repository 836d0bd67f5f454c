/*
 * Fills a dialog of species cards from the saved catch records, and shows or hides it together
 * with a separate stage object. Opening re-reads the records through refresh(), and nothing here
 * updates the cards while the dialog stays open. A species is caught once its record's count is
 * above zero, and that one test picks the card's colours, model material and wording.
 */
#include "front_end/catch_log.h"

#include "front_end/sound_manager_script.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shared/catch_records.h"

namespace {

// The round window the model is seen through: open water for a species caught, a dim one for a
// species not yet caught, whose model shows only as a black shape against it.
constexpr rh::Color kWater{0.22f, 0.50f, 0.66f, 1};
constexpr rh::Color kDimWater{0.13f, 0.20f, 0.28f, 1};
constexpr rh::Color kCaught{1, 1, 1, 1};
constexpr rh::Color kDim{0.55f, 0.66f, 0.75f, 1};

}  // namespace

// A dialog that is switched on under an inactive parent still counts as closed.
bool CatchLog::isOpen() const {
    const rh::GameObject* o = catchLog_Dialog.get();
    return o && o->activeInHierarchy();
}

void CatchLog::showLog() {
    if (auto* sound = SoundManager_Script::_instance.get()) sound->buttonClickSound();
    // Runs before the dialog is activated, so the cards don't appear with the last opening's
    // counts.
    refresh();
    if (rh::GameObject* o = catchLog_Dialog.get()) o->setActive(true);
    if (rh::GameObject* o = stage.get()) o->setActive(true);
}

void CatchLog::hideLog() {
    if (auto* sound = SoundManager_Script::_instance.get()) sound->buttonClickSound();
    if (rh::GameObject* o = catchLog_Dialog.get()) o->setActive(false);
    // The models' camera costs nothing while nobody looks.
    if (rh::GameObject* o = stage.get()) o->setActive(false);
}

void CatchLog::refresh() {
    const rh::KeyValueStore& store = engine().store();
    // Restarted on each refresh, or reopening would count the same species again: 3 caught would
    // read 6.
    speciesCaught = 0;
    for (const Card& c : cards) {
        const CatchRecord r = readCatch(store, c.species);
        const bool caught = r.count > 0;
        speciesCaught += caught;
        if (rh::Image* b = c.badge.get()) b->color = caught ? kWater : kDimWater;
        // With no silhouette set, the model keeps its present material, caught or not.
        if (rh::MeshRenderer* m = c.model.get(); m && silhouette) m->material = caught ? c.look : silhouette;
        if (rh::Text* t = c.name.get()) {
            t->setText(caught ? speciesName(c.species) : "???");
            t->color = caught ? kCaught : kDim;
        }
        if (rh::Text* t = c.count.get())
            t->setText(caught ? std::to_string(r.count) + " caught" : "Not caught yet");
        if (rh::Text* t = c.first.get()) {
            // A caught species whose day yields no words gets an empty line instead of a bare
            // "First: ".
            const std::string day = dayWords(r.firstDay);
            t->setText(caught && !day.empty() ? "First: " + day : "");
        }
    }
    if (rh::Text* t = summaryText.get())
        t->setText(std::to_string(speciesCaught) + " of " + std::to_string(cards.size()) + " species caught");
}

void CatchLog::remapReferences(const rh::Remap& remap) {
    remap.apply(catchLog_Dialog);
    remap.apply(summaryText);
    remap.apply(stage);
    for (Card& c : cards) {
        remap.apply(c.badge);
        remap.apply(c.model);
        remap.apply(c.name);
        remap.apply(c.count);
        remap.apply(c.first);
    }
}

void CatchLog::bind(rh::Binder<CatchLog>& b) {
    b.op("showLog", &CatchLog::showLog)
        .op("hideLog", &CatchLog::hideLog)
        .field("speciesCaught", &CatchLog::speciesCaught);
}
