/*
 * Offers two operations to callers that go by name: one sets the animator's CageDown flag, the
 * other swaps the cut scene for the level.
 */
#include "level_play/cut_scene_architecture.h"

#include "level_play/level_models.h"
#include "platform/anim/animator.h"

void cutSceneArchitecture::cageAnimStart() {
    if (rh::Animator* a = cageAnim.get())
        a->setBool("CageDown", true);
    else
        engine().log().write("cutSceneArchitecture: no cageAnim to send the cage down");
}

void cutSceneArchitecture::switch_To_FPS() {
    // The rig is optional: without one the level still starts.
    if (rh::GameObject* rig = cutScene_Complete.get()) rig->setActive(false);
    if (LevelModels* level = LV.get())
        level->level_Initialize();
    else
        engine().log().write("cutSceneArchitecture: no level (LV) to start");
}

void cutSceneArchitecture::remapReferences(const rh::Remap& remap) {
    remap.apply(cutScene_Complete);
    remap.apply(cageAnim);
    remap.apply(LV);
}
