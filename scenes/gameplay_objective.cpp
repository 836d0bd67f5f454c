// The objective dialog's preview (camera, species models, badges) and the kill feedback
// (captions and the nine species indicators) on the HUD.
#include <string>

#include "level_play/all_fishes_effect.h"
#include "level_play/objective_dialoug_video.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/art/scene_art.h"
#include "scenes/gameplay_parts.h"

namespace scenes::gameplay {

namespace {

using Ref = rh::Handle<rh::GameObject> ObjectiveDialougVideo::*;

struct SpeciesRow {
    const char* name;  // the field names' stem: Baracuda, Baracuda_UI, Baracuda_UI2
    KillFishType species;
    Ref model, ui, ui2;
};

constexpr SpeciesRow kRows[] = {
    {"Baracuda", KillFishType::baracuda, &ObjectiveDialougVideo::Baracuda,
     &ObjectiveDialougVideo::Baracuda_UI, &ObjectiveDialougVideo::Baracuda_UI2},
    {"Bluetang", KillFishType::bluetang, &ObjectiveDialougVideo::Bluetang,
     &ObjectiveDialougVideo::Bluetang_UI, &ObjectiveDialougVideo::Bluetang_UI2},
    {"Eel", KillFishType::eel, &ObjectiveDialougVideo::Eel, &ObjectiveDialougVideo::Eel_UI,
     &ObjectiveDialougVideo::Eel_UI2},
    {"Mantaray", KillFishType::mantaray, &ObjectiveDialougVideo::Mantaray,
     &ObjectiveDialougVideo::Mantaray_UI, &ObjectiveDialougVideo::Mantaray_UI2},
    {"Napolean", KillFishType::napolean, &ObjectiveDialougVideo::Napolean,
     &ObjectiveDialougVideo::Napolean_UI, &ObjectiveDialougVideo::Napolean_UI2},
    {"Stonefish", KillFishType::stonefish, &ObjectiveDialougVideo::Stonefish,
     &ObjectiveDialougVideo::Stonefish_UI, &ObjectiveDialougVideo::Stonefish_UI2},
    {"Sunfish", KillFishType::sunfish, &ObjectiveDialougVideo::Sunfish,
     &ObjectiveDialougVideo::Sunfish_UI, &ObjectiveDialougVideo::Sunfish_UI2},
    {"Shark", KillFishType::shark, &ObjectiveDialougVideo::Shark, &ObjectiveDialougVideo::Shark_UI,
     &ObjectiveDialougVideo::Shark_UI2},
    {"Tuna", KillFishType::tunafish, &ObjectiveDialougVideo::Tuna, &ObjectiveDialougVideo::Tuna_UI,
     &ObjectiveDialougVideo::Tuna_UI2},
};

// The fish's own species for a level's: the level's list starts with "any".
KitFishType kitSpecies(KillFishType k) { return static_cast<KitFishType>(static_cast<int>(k) - 1); }

rh::GameObject& caption(rh::Scene& s, const std::string& name, rh::GameObject& parent,
                        const std::string& text, rh::Color color) {
    // Above the crosshair with a gap, and under the screen's top-centre message: the player is
    // still aiming when a kill is called.
    rh::Text& t = label(s, name, &parent, {{0.5f, 0.5f}, {0, 100}, {600, 70}}, text, 48, false);
    t.color = color;
    return t.gameObject();
}

}  // namespace

void buildObjectiveDialog(rh::Scene& s, rh::GameObject& root, rh::GameObject& hud,
                          rh::GameObject& objectiveDialog, std::optional<KillFishType> preview) {
    ObjectiveDialougVideo& d = root.addComponent<ObjectiveDialougVideo>();

    // The preview stage sits far below the reef, where only its own camera looks.
    root.transform().setPosition({0, -500, 0});
    rh::GameObject& cam = s.createObject("objectiveCamera", &root);
    rh::Camera& c = cam.addComponent<rh::Camera>();
    c.fieldOfView = 40;
    c.depth = 5;
    c.cullingMask = rh::kLayerPreview;
    c.targetTexture = rh::RenderWorld::of(s.engine()).assets().addRenderTarget({"objectivePreview", 512, 512});
    cam.transform().setLocalPosition({0, 0, -4});
    cam.setActive(false);
    d.objectiveCamera = &cam;

    // The preview camera's picture, shown in the dialog's panel below the objective text (which
    // stays the panel's first child).
    if (rh::GameObject* panel = objectiveDialog.child(0)) {
        rh::Image& picture =
            element(s, "ObjectivePreview", panel, {{0.5f, 0.5f}, {0, -78}, {230, 230}})
                .addComponent<rh::Image>();
        picture.texture = c.targetTexture;
        picture.raycastTarget = false;
    }

    // A mix level parades every species; a species level shows its own fish.
    const bool mix = preview == KillFishType::mix;
    rh::GameObject& all = s.createObject("allFishes", &root);
    AllFishesEffect& parade = all.addComponent<AllFishesEffect>();
    for (const SpeciesRow& r : kRows) {
        rh::GameObject& m = s.createObject(std::string("allFishes_") + r.name, &all);
        art::dressPreviewModel(s, m, kitSpecies(r.species));
        m.setActive(false);
        parade.fishesRandom.emplace_back(&m);
    }
    all.setActive(mix);
    d.allFishes = &all;

    rh::GameObject& badges = fillElement(s, "SpeciesBadges", &objectiveDialog);
    rh::GameObject& allBadge =
        element(s, "allFishes_UI", &badges, {{0.5f, 0.5f}, {0, 218}, {320, 84}}, mix);
    allBadge.addComponent<rh::Image>().sprite = "badge_allfishes";
    d.allFishes_UI = &allBadge;

    rh::GameObject& feedback = fillElement(s, "KillFeedback", &hud);
    for (const SpeciesRow& r : kRows) {
        const bool shown = preview == r.species;
        rh::GameObject& model = s.createObject(r.name, &root);
        art::dressPreviewModel(s, model, kitSpecies(r.species));
        model.setActive(shown);
        d.*r.model = &model;

        rh::GameObject& badge = element(s, std::string(r.name) + "_UI", &badges,
                                        {{0.5f, 0.5f}, {0, 218}, {320, 84}}, shown);
        badge.addComponent<rh::Image>().sprite = std::string("badge_") + r.name;
        d.*r.ui = &badge;

        rh::GameObject& indicator = element(s, std::string(r.name) + "_UI2", &feedback,
                                            {{0.5f, 0.5f}, {-240, 100}, {90, 90}}, false);
        indicator.addComponent<rh::Image>().sprite = std::string("indicator_") + r.name;
        d.*r.ui2 = &indicator;
    }

    const rh::Color right{0.3f, 1, 0.4f, 1}, wrong{1, 0.3f, 0.3f, 1};
    d.kill_Text = &caption(s, "kill_Text", feedback, "Killed", right);
    d.wrong_Text = &caption(s, "wrong_Text", feedback, "Wrong Fish", wrong);
    d.perfect_Text = &caption(s, "perfect_Text", feedback, "Perfect Shot", right);
    d.niceshot_Text = &caption(s, "niceshot_Text", feedback, "Nice Shot", right);
}

}  // namespace scenes::gameplay
