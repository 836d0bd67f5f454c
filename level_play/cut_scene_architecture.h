#pragma once
// The opening cut scene of a level that starts in the cage: the scene's animation sends the
// cage down and, when it hands over to first-person play, starts the level.
#include "platform/core/engine.h"

namespace rh {
class Animator;
}
class LevelModels;

class cutSceneArchitecture : public rh::Behaviour<cutSceneArchitecture> {
public:
    rh::Handle<rh::GameObject> cutScene_Complete;
    rh::Handle<rh::Animator> cageAnim;
    rh::Handle<LevelModels> LV;

    void cageAnimStart();
    void switch_To_FPS();
    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<cutSceneArchitecture>& b) {
        b.op("cageAnimStart", &cutSceneArchitecture::cageAnimStart)
            .op("switch_To_FPS", &cutSceneArchitecture::switch_To_FPS);
    }
};
