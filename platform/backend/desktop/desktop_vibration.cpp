/*
 * Traces each vibration and stamps the shake's start with the engine's real time.
 */
#include "platform/backend/desktop/desktop_vibration.h"

#include "platform/core/engine.h"

namespace rh::desktop {

void DesktopVibration::vibrate() {
    engine_.trace().write(formatTraceCall("device.vibrate", {}));
    shake_.start(engine_.realTime());
}

}  // namespace rh::desktop
