/*
 * Any collider that enters enables the linked box collider, and nothing here switches it off
 * again.
 */
#include "level_play/edge_climb_trigger_activate.h"

#include "platform/physics/collider.h"

void EdgeClimbTriggerActivate::onTriggerEnter(rh::Collider&) {
    if (rh::BoxCollider* t = triggerToActivate.get())
        t->setEnabled(true);
    else
        engine().log().write("EdgeClimbTriggerActivate: no triggerToActivate on " + gameObject().name());
}
