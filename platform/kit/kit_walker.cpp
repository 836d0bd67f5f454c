#include "platform/kit/kit_walker.h"

void KitWalker::bind(rh::Binder<KitWalker>& b) {
    b.field("inputX", &KitWalker::inputX)
        .field("inputY", &KitWalker::inputY)
        .field("cancelSprint", &KitWalker::cancelSprint)
        .field("moving", &KitWalker::moving)
        .field("sprintActive", &KitWalker::sprintActive)
        .field("canRun", &KitWalker::canRun)
        .field("forwardSprintOnly", &KitWalker::forwardSprintOnly)
        .field("sprintReload", &KitWalker::sprintReload)
        .field("crouched", &KitWalker::crouched)
        .field("prone", &KitWalker::prone)
        .field("proneRisen", &KitWalker::proneRisen)
        .field("allowProne", &KitWalker::allowProne)
        .field("jumping", &KitWalker::jumping)
        .field("grounded", &KitWalker::grounded)
        .field("climbing", &KitWalker::climbing)
        .field("swimming", &KitWalker::swimming)
        .field("drowning", &KitWalker::drowning)
        .field("zoomSpeed", &KitWalker::zoomSpeed)
        .field("midPos", &KitWalker::midPos)
        .field("standingCamHeight", &KitWalker::standingCamHeight)
        .field("crouchingCamHeight", &KitWalker::crouchingCamHeight)
        .field("fallingDistance", &KitWalker::fallingDistance)
        .field("airTime", &KitWalker::airTime)
        .field("leanAmt", &KitWalker::leanAmt)
        .field("leanPos", &KitWalker::leanPos);
}
