#pragma once
// The diver's gear and the shark cage: the two spear guns as held in the weapon view (+z is the
// aim, the grip near the origin), the loaded spear that sits on a gun, a spear in flight (its
// tip reaches a little past the origin, where the spear strikes, so a stuck spear sits in the
// body), and the cage around the origin of its object, where the diver floats.
#include "platform/render/render_types.h"

namespace scenes::art {

rh::MeshData buildSpearGun();
rh::MeshData buildLongGun();
// The spear lying in a gun's track, the length of that gun.
rh::MeshData buildLoadedSpear(bool longGun);
rh::MeshData buildSpear();
rh::MeshData buildCage();

// Metal and rubber, unfogged: the weapon view draws over the water.
rh::MaterialData gunMaterial();
rh::MaterialData spearMaterial();
rh::MaterialData cageMaterial();

}  // namespace scenes::art
