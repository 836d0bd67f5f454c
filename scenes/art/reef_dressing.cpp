/*
 * Builds a level's reef from a plan: water settings, seabed, a sand slab for spears, the surface,
 * the planned pieces and the light shafts, all under one root object. Meshes and materials are
 * looked up by name and built only when that name is not stored yet. A mesh's name must therefore
 * carry whatever shapes it: the seabed's holds the plan's seed, while rocks, corals and kelp are
 * shared between levels by variant. The sand slab is the one object given a collider here.
 */
#include "scenes/art/reef_dressing.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/procedural/mesh_chunks.h"
#include "platform/render/render_settings.h"
#include "scenes/art/art_color.h"
#include "scenes/art/art_library.h"
#include "scenes/art/reef_models.h"

namespace scenes::art {

namespace {

// Fixed width, so 255 becomes "000000ff"; eight digits and the terminator fit the buffer.
std::string hex(uint32_t v) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Rocks, corals, vents and the seabed share this one material; their differences come from vertex
// colours and, for corals, the renderer's tint.
rh::MaterialId reefMaterialOf(rh::Engine& e) {
    return findOrBuildMaterial(assetsOf(e), "reef", [] { return reefMaterial("reef"); });
}

// `build` is ignored when the mesh name is already stored, so two different shapes must not use
// the same name.
Look reefLook(rh::Engine& e, const std::string& mesh, const std::function<rh::MeshData()>& build) {
    return {findOrBuildMesh(assetsOf(e), mesh, build), reefMaterialOf(e)};
}

// A reef piece whose far views draw a coarse mesh below `coarseBelow` pixels tall (0: none).
Look reefLookWithCoarse(rh::Engine& e, const std::string& name, float coarseBelow,
                        const std::function<rh::MeshData(bool coarse)>& build) {
    if (!(coarseBelow > 0)) return reefLook(e, name, [&] { return build(false); });
    // The coarse mesh comes first because its id is written into the full mesh while that is being
    // built. Rock variant 2 thus stores "rock_2_far" and then "rock_2".
    const rh::MeshId far = findOrBuildMesh(assetsOf(e), name + "_far", [&] { return build(true); });
    return reefLook(e, name, [&] {
        rh::MeshData mesh = build(false);
        mesh.coarser = far;
        mesh.coarserBelow = coarseBelow;
        return mesh;
    });
}

Look pieceLook(rh::Engine& e, const ReefItem& item) {
    const int v = item.variant;
    switch (item.piece) {
        case ReefPiece::Rock:
            return reefLookWithCoarse(e, "rock_" + std::to_string(v), kCoarseRockBelowPixels,
                                      [v](bool coarse) { return buildRock(v, coarse); });
        case ReefPiece::Coral:
            return reefLookWithCoarse(e, "coral_" + std::to_string(v), coarseCoralBelowPixels(v),
                                      [v](bool coarse) { return buildCoral(v, coarse); });
        // Kelp needs its own material, since its blades are double-sided and sway, and it has no
        // coarse version.
        case ReefPiece::Kelp: {
            rh::RenderAssets& a = assetsOf(e);
            const std::string name = "kelp_" + std::to_string(v);
            return {findOrBuildMesh(a, name, [v] { return buildKelp(v); }),
                    findOrBuildMaterial(a, "kelp", kelpMaterial)};
        }
        // Leaves the switch for the return below it, which also gives a value outside the enum
        // something to draw.
        case ReefPiece::Vent: break;
    }
    return reefLook(e, "vent", buildVent);
}

const char* pieceName(ReefPiece p) {
    switch (p) {
        case ReefPiece::Rock: return "Rock";
        case ReefPiece::Coral: return "Coral";
        case ReefPiece::Kelp: return "Kelp";
        case ReefPiece::Vent: return "Vent";
    }
    return "Piece";
}

// The seabed and the surface reach past everything in view, so each is drawn as a grid of pieces
// the view culls one by one rather than whole every frame.
constexpr int kSeabedChunks = 4;
// Counted per side, so 4 cuts the sheet into 16 pieces. The same number has to reach both
// addChunks, which names the pieces, and the builder, which cuts them.
constexpr int kSurfaceChunks = 4;

// The pieces of a cut-up mesh, each on its own child of `parent` where the whole would have been.
void addChunks(rh::Scene& s, rh::GameObject& parent, int chunks, const std::string& mesh,
               rh::MaterialId material, const std::function<std::vector<rh::MeshData>()>& build) {
    // Column runs fastest, so with 4 chunks names[5] is column 1 of row 1. The builder must return
    // its pieces in this same order, because names and meshes are matched by index.
    std::vector<std::string> names;
    for (int row = 0; row < chunks; ++row)
        for (int column = 0; column < chunks; ++column)
            names.push_back(rh::procedural::chunkName(mesh, column, row));
    const std::vector<rh::MeshId> ids = findOrBuildMeshes(assetsOf(s.engine()), names, build);
    for (size_t i = 0; i < ids.size(); ++i) {
        const rh::MeshData* piece = assetsOf(s.engine()).mesh(ids[i]);
        // A piece without triangles gets no object, yet its place in the list still counts, so
        // names and ids stay paired.
        if (!piece || piece->indices.empty()) continue;
        // What chunkName adds after the mesh name is reused for the child object's name. The child
        // keeps its default transform, since the pieces hold the whole mesh's coordinates.
        const std::string suffix = names[i].substr(mesh.size());
        addRenderer(s.createObject(parent.name() + suffix, &parent), {ids[i], material});
    }
}

void ventBubbles(rh::Scene& s, rh::GameObject& vent, const ReefPlan& plan, int index) {
    rh::GameObject& o = s.createObject(vent.name() + "_Bubbles", &vent);
    // The vent's mesh ends at 0.9 in its own units, so the bubbles start at its mouth.
    o.transform().setLocalPosition({0, 0.9f, 0});
    rh::ParticleEmitter& e = o.addComponent<rh::ParticleEmitter>();
    e.rate = 6;
    e.riseSpeed = 1.1f;
    e.wobble = 0.06f;
    e.size = 0.07f;
    e.spawnRadius = 0.12f;
    // Rise time from the vent to the surface, read from its world position, so the vent must be
    // placed before this runs. A vent 11 m down gives 10 s, or about 60 live bubbles at 6 a
    // second, just under the limit of 64; from about 11.7 m down the rate asks for more than that.
    e.lifetime = (plan.surfaceY - vent.transform().position().y) / e.riseSpeed;
    e.maxCount = 64;
    e.color = {0.85f, 0.95f, 1, 0.55f};
    // Adding the item's index gives vents of one level different seeds.
    e.seed = plan.seed + static_cast<uint32_t>(index);
}

}  // namespace

WaterLook waterAt(float depth) {
    // Goes from 0 at the surface to 1 at 20 m and stays there; a negative depth counts as 0. At 10
    // m it is 0.5, which makes the fog density 0.034 + 0.006 = 0.040.
    const float t = rh::clamp01(depth / 20);
    return {mix(rgb(0.08f, 0.36f, 0.45f), rgb(0.03f, 0.17f, 0.26f), t), 0.034f + 0.012f * t,
            mix(rgb(0.8f, 0.95f, 1.0f), rgb(0.62f, 0.8f, 0.92f), t)};
}

rh::GameObject& dressLevel(rh::Scene& s, rh::GameObject& level, int number, const LevelData& data) {
    rh::Engine& e = s.engine();
    const std::string prefix = "L" + std::to_string(number) + "_";
    // Made once and used for everything below, so seabed, pieces, surface and shafts agree on
    // extent and heights.
    const ReefPlan plan = planReef(data, reefSeed(number, data));
    rh::GameObject& root = s.createObject(prefix + "Reef", &level);

    rh::RenderSettings& water = root.addComponent<rh::RenderSettings>();
    // The depth is that of the diver's starting point and is taken once. With the surface at 12
    // and the diver at 4 it is 8 m, so t is 0.4.
    const WaterLook look = waterAt(plan.surfaceY - data.player.position.y);
    water.fogColor = look.fog;
    water.fogDensity = look.fogDensity;
    water.waterTint = look.tint;
    water.causticsStrength = 0.65f;
    water.surfaceHeight = plan.surfaceY;

    // Stays at its default position because the seabed mesh is built in the plan's own
    // coordinates, unlike the surface, whose mesh is centred on its origin.
    rh::GameObject& seabed = s.createObject(prefix + "Seabed", &root);
    const std::string seabedMesh = "seabed_" + hex(plan.seed);
    addChunks(s, seabed, kSeabedChunks, seabedMesh, reefMaterialOf(e),
              [&] { return buildSeabedChunks(plan, seabedMesh, kSeabedChunks); });

    // A spear that misses stops at the sand instead of flying on under it: the slab's top is at
    // the dunes' crests, so the puff it throws up is never buried; it stays well below where the
    // diver and the fish swim.
    rh::GameObject& sand = s.createObject(prefix + "SeabedSand", &root);
    // The plan's extent is flat: its y is the world's z. The slab is 2 high and centred on floorY,
    // so its top lies 1 above that.
    sand.transform().setPosition({(plan.min.x + plan.max.x) * 0.5f, plan.floorY,
                                  (plan.min.y + plan.max.y) * 0.5f});
    sand.addComponent<rh::BoxCollider>().size = {plan.max.x - plan.min.x, 2, plan.max.y - plan.min.y};

    rh::GameObject& surface = s.createObject(prefix + "Surface", &root);
    surface.transform().setPosition({(plan.min.x + plan.max.x) * 0.5f, plan.surfaceY,
                                     (plan.min.y + plan.max.y) * 0.5f});
    addChunks(s, surface, kSurfaceChunks, "water_surface",
              findOrBuildMaterial(assetsOf(e), "water_surface", surfaceMaterial), [] {
                  std::vector<rh::MeshData> pieces = buildSurfaceChunks(kSurfaceChunks);
                  // The swell moves the sheet sideways by up to its amplitude, past the bounds
                  // of the still sheet; where two pieces meet in view that would show.
                  const float swell = surfaceMaterial().swim.amplitude;
                  // The wider radius is stored with the pieces, so later levels that find them by
                  // name get it too. Reading the amplitude from the material keeps the two in
                  // step.
                  for (rh::MeshData& p : pieces)
                      if (!p.vertices.empty()) p.boundsRadius += swell;
                  return pieces;
              });

    // Counts all pieces together, not per kind, giving names such as "L3_Rock_0" and "L3_Coral_1".
    // It also drives the motion phase and the bubble seed.
    int index = 0;
    for (const ReefItem& item : plan.items) {
        rh::GameObject& o = s.createObject(prefix + pieceName(item.piece) + "_" +
                                               std::to_string(index), &root);
        // Placed before the vent's bubbles are added, since their lifetime depends on this
        // position.
        o.transform().setPositionAndRotation(item.position, rh::fromEuler(0, item.yaw, 0));
        o.transform().setLocalScale({item.scale, item.scale, item.scale});
        rh::MeshRenderer& r = addRenderer(o, pieceLook(e, item));
        // Pieces sharing a mesh get different phases, so neighbouring kelp does not sway in step.
        r.motionPhase = static_cast<float>(index) * 0.7f;
        // Coral meshes are near white, so one mesh per variant serves all the tints.
        if (item.piece == ReefPiece::Coral) r.tint = coralTint(item.tint);
        if (item.piece == ReefPiece::Vent) ventBubbles(s, o, plan, index);
        ++index;
    }

    rh::RenderAssets& a = assetsOf(e);
    // One unit shaft serves them all: its top is at the origin, its foot at y = -1 with radius 1.
    const Look shaft{findOrBuildMesh(a, "light_shaft", buildLightShaft),
                     findOrBuildMaterial(a, "light_shaft", lightShaftMaterial)};
    for (size_t i = 0; i < plan.shafts.size(); ++i) {
        const LightShaft& ls = plan.shafts[i];
        rh::GameObject& o = s.createObject(prefix + "LightShaft_" + std::to_string(i), &root);
        const rh::Vec3 along = ls.bottom - ls.top;
        // Turns the mesh's downward axis onto the line from top to bottom, so the shaft hangs from
        // its top point.
        o.transform().setPositionAndRotation(ls.top, rh::fromToRotation({0, -1, 0}, along));
        // Scaling acts along the mesh's own axes, so y stretches along the shaft even when it
        // slants. From (0, 10, 0) to (0, 2, 0) with a foot radius of 1.5 the scale is (1.5, 8,
        // 1.5).
        o.transform().setLocalScale({ls.bottomRadius, length(along), ls.bottomRadius});
        addRenderer(o, shaft, rh::kLayerEffects);
    }
    return root;
}

}  // namespace scenes::art
