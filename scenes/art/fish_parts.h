#pragma once
// The parts every fish is made of: a lofted body, paired and single fins, eyes, and the passes
// that colour a body dark above and light below and weight its motion from head to tail.
#include <functional>
#include <initializer_list>

#include "platform/render/procedural/mesh_builder.h"

namespace scenes::art {

using rh::procedural::LoftStation;
using rh::procedural::MeshBuilder;
using rh::procedural::MeshRange;

// A body through the key stations with a round-ish section (`exponent` 2 is an ellipse; higher
// is boxier, lower pinches the sides into a keel), smoothed into `samples` rings.
MeshRange fishBody(MeshBuilder& b, std::initializer_list<LoftStation> stations,
                   float exponent = 2, int segments = 14, int samples = 28);

// A fin on the midline (dorsal, anal, tail lobes): x of the corners is taken as 0.
MeshRange midFin(MeshBuilder& b, rh::Vec3 a, rh::Vec3 c, rh::Vec3 d, float thickness = 0.02f);
// A fin and its mirror image across x = 0 (pectoral, pelvic, wings' cephalic lobes).
MeshRange pairedFin(MeshBuilder& b, rh::Vec3 a, rh::Vec3 c, rh::Vec3 d, float thickness = 0.02f);
// Two eyes at height y and z on the flanks of `body`, bulging half out of its surface.
MeshRange eyes(MeshBuilder& b, MeshRange body, float y, float z, float radius);

// Dark back, light belly, blended over `softness` around height `splitY`.
void countershade(MeshBuilder& b, MeshRange r, rh::Color back, rh::Color belly, float splitY,
                  float softness);
// Motion weight 0 at zHead, growing to 1 at zTail; the front `stiff` fraction holds still.
void tailWeights(MeshBuilder& b, MeshRange r, float zHead, float zTail, float stiff = 0.25f);

}  // namespace scenes::art
