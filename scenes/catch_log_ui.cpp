#include "scenes/catch_log_ui.h"

#include <optional>
#include <string>

#include "front_end/catch_log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "scenes/art/scene_art.h"
#include "scenes/menu_ui.h"
#include "shared/catch_records.h"

namespace scenes {

namespace {
using menu_ui::Layout;
namespace colour = menu_ui::colour;

// Three rows of three cards, laid out for the shortest canvas a phone gives (about 650 high).
constexpr float kCardWidth = 370, kCardHeight = 140;
constexpr float kColumnX[] = {-385, 0, 385};
constexpr float kRowY[] = {88, -64, -216};

// The models stand far below the menu's nothing, in a plane before one camera, each where its
// card's window is on the picture the camera draws; the picture lies over the cards with nothing
// drawn round the fish. At this distance one canvas pixel of the picture is kWorldPerPixel of the
// plane, so a window holds what the objective dialog's preview shows of a fish.
constexpr float kStageDepth = -500, kCameraDistance = 16, kWorldPerPixel = 0.02426f;
constexpr float kPictureY = -64, kPictureWidth = 1152, kPictureHeight = 480;
constexpr float kWindowX = -112;

rh::Camera& stageCamera(rh::Scene& scene, rh::GameObject& stage) {
    rh::GameObject& cam = scene.createObject("catchLogCamera", &stage);
    rh::Camera& c = cam.addComponent<rh::Camera>();
    c.fieldOfView = 40;
    c.depth = 5;
    c.cullingMask = rh::kLayerPreview;
    c.backgroundColor = {0, 0, 0, 0};
    c.targetTexture = rh::RenderWorld::of(scene.engine())
                          .assets()
                          .addRenderTarget({"catchLogModels", int(kPictureWidth * 0.75f), int(kPictureHeight * 0.75f)});
    cam.transform().setLocalPosition({0, 0, -kCameraDistance});
    return c;
}

void stageModel(rh::Scene& scene, rh::GameObject& stage, CatchLog::Card& card, const std::string& n, size_t i) {
    rh::GameObject& model = scene.createObject("catchModel_" + n, &stage);
    const float x = kColumnX[i % 3] + kWindowX, y = kRowY[i / 3] - kPictureY;
    model.transform().setLocalPosition({x * kWorldPerPixel, y * kWorldPerPixel, 0});
    if (const std::optional<KitFishType> species = kitFishTypeOf(card.species)) art::dressPreviewModel(scene, model, *species);
    if (rh::GameObject* shown = model.child(0))
        if (rh::MeshRenderer* r = shown->getComponent<rh::MeshRenderer>()) {
            card.model = r;
            card.look = r->material;
        }
}
}  // namespace

CatchLog& buildCatchLog(rh::Scene& scene, rh::GameObject& canvas) {
    CatchLog& log = scene.createObject("CatchLog").addComponent<CatchLog>();
    rh::GameObject& dialog =
        menu_ui::box(scene, "catchLog_Dialog", canvas, Layout::fill(), colour::kShade).gameObject();
    dialog.setActive(false);
    log.catchLog_Dialog = &dialog;
    rh::GameObject& stage = scene.createObject("CatchLogStage");
    stage.transform().setPosition({0, kStageDepth, 0});
    stage.setActive(false);
    // The menu has no sun of its own: the stage brings one, from above and in front.
    rh::GameObject& sun = scene.createObject("CatchLogSun", &stage);
    sun.transform().setLocalRotation(rh::fromEuler(50, 20, 0));
    sun.addComponent<rh::Light>().ambient = {0.45f, 0.5f, 0.55f, 1};
    log.stage = &stage;
    const rh::Camera& camera = stageCamera(scene, stage);
    rh::MaterialData shape;
    shape.name = "catchLogSilhouette";
    shape.baseColor = {0, 0, 0, 1};
    shape.unlit = true;
    shape.fogged = false;
    log.silhouette = rh::RenderWorld::of(scene.engine()).assets().addMaterial(shape);
    rh::GameObject& frame =
        menu_ui::box(scene, "CatchLogFrame", dialog, Layout::inset(20), colour::kPanel, "dialog_frame")
            .gameObject();
    menu_ui::label(scene, "CatchLogTitle", frame, Layout::pinned(0.5f, 1, 0, -56, 600, 70), "CATCH LOG", 50)
        .color = colour::kTitle;
    rh::Text& summary =
        menu_ui::label(scene, "CatchLogSummary", frame, Layout::pinned(0.5f, 1, 0, -108, 600, 36), "", 26);
    summary.bold = false;
    log.summaryText = &summary;
    menu_ui::button(scene, "catchLogBackButton", frame, Layout::pinned(0, 1, 70, -66, 104, 104), "",
                    "arrow_back", 36, colour::kSecondary)
        .addBinding(log, "hideLog");

    for (size_t i = 0; i < kCatchSpecies.size(); ++i) {
        const KillFishType species = kCatchSpecies[i];
        const std::string n = std::to_string(i + 1);
        rh::GameObject& card = menu_ui::box(scene, "catchCard_" + n, frame,
                                            Layout::at(kColumnX[i % 3], kRowY[i / 3], kCardWidth, kCardHeight),
                                            colour::kTrack, "panel")
                                   .gameObject();
        CatchLog::Card c;
        c.species = species;
        c.badge = &menu_ui::box(scene, "catchBadge_" + n, card, Layout::at(kWindowX, 0, 120, 120), {1, 1, 1, 1}, "pill");
        stageModel(scene, stage, c, n, i);
        auto line = [&](const char* name, float y, float h, int size, bool bold) {
            rh::Text& t = menu_ui::label(scene, name + n, card, Layout::at(62, y, 220, h), "", size);
            t.alignH = rh::TextAlign::Start;
            t.bold = bold;
            return &t;
        };
        c.name = line("catchName_", 38, 44, 30, true);
        c.count = line("catchCount_", -4, 36, 24, false);
        c.first = line("catchFirst_", -42, 32, 20, false);
        log.cards.push_back(c);
    }
    // Over the cards, so each fish shows in its window.
    rh::Image& picture = menu_ui::box(scene, "catchLogModels", frame,
                                      Layout::at(0, kPictureY, kPictureWidth, kPictureHeight), {1, 1, 1, 1});
    picture.texture = camera.targetTexture;
    picture.raycastTarget = false;
    picture.framed = false;
    return log;
}

}  // namespace scenes
