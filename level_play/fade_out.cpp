/*
 * Each enable starts a 1.9-second crossfade of the object's own image to alpha 0.01.
 */
#include "level_play/fade_out.h"

#include "platform/ui/image.h"

void fadeOut::onEnable() {
    if (rh::Image* img = getComponent<rh::Image>())
        img->crossFadeAlpha(kTargetAlpha, kSeconds, true);
    else
        engine().log().write("fadeOut: " + gameObject().name() + " has no image to fade");
}
