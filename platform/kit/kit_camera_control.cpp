#include "platform/kit/kit_camera_control.h"

void KitCameraControl::bind(rh::Binder<KitCameraControl>& b) {
    b.field("thirdPersonActive", &KitCameraControl::thirdPersonActive);
}
