// The objective dialog's preview (camera, species models, badges) and the kill feedback
// (captions and each species' indicator) on the HUD.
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
    // In the dialog's order, as the parade picks them.
    for (size_t row : kSpeciesInDialogOrder) {
        rh::GameObject& m = s.createObject("allFishes_" + std::string(kSpecies[row].dialog), &all);
        art::dressPreviewModel(s, m, static_cast<KitFishType>(row));
        m.setActive(false);
        parade.fishesRandom.emplace_back(&m);
    }
    all.setActive(mix);
    d.allFishes = &all;

    rh::GameObject& badges = fillElement(s, "SpeciesBadges", &objectiveDialog);
    rh::GameObject& allBadge =
        element(s, "allFishes_UI", &badges, {{0.5f, 0.5f}, {0, 218}, {320, 84}}, mix);
    allBadge.addComponent<rh::Image>().sprite = "badge_" + std::string(kAnySpeciesDialog);
    d.allFishes_UI = &allBadge;

    rh::GameObject& feedback = fillElement(s, "KillFeedback", &hud);
    for (size_t row : kSpeciesInDialogOrder) {
        const auto species = static_cast<KitFishType>(row);
        const std::string name(kSpecies[row].dialog);
        const ObjectiveDialougVideo::SpeciesRefs& refs = ObjectiveDialougVideo::kSpeciesRefs[row];
        const bool shown = preview && kitFishTypeOf(*preview) == species;
        rh::GameObject& model = s.createObject(name, &root);
        art::dressPreviewModel(s, model, species);
        model.setActive(shown);
        d.*refs.model = &model;

        rh::GameObject& badge = element(s, name + "_UI", &badges,
                                        {{0.5f, 0.5f}, {0, 218}, {320, 84}}, shown);
        badge.addComponent<rh::Image>().sprite = "badge_" + name;
        d.*refs.badge = &badge;

        rh::GameObject& indicator = element(s, name + "_UI2", &feedback,
                                            {{0.5f, 0.5f}, {-240, 100}, {90, 90}}, false);
        indicator.addComponent<rh::Image>().sprite = "indicator_" + name;
        d.*refs.indicator = &indicator;
    }

    const rh::Color right{0.3f, 1, 0.4f, 1}, wrong{1, 0.3f, 0.3f, 1};
    d.kill_Text = &caption(s, "kill_Text", feedback, "Killed", right);
    d.wrong_Text = &caption(s, "wrong_Text", feedback, "Wrong Fish", wrong);
    d.perfect_Text = &caption(s, "perfect_Text", feedback, "Perfect Shot", right);
    d.niceshot_Text = &caption(s, "niceshot_Text", feedback, "Nice Shot", right);
}

}  // namespace scenes::gameplay
