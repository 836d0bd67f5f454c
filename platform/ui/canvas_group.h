#pragma once
// Fades and locks a part of the interface as one: everything drawn under the group's object is
// multiplied by its alpha, and with takesPointers off no pointer reaches an element under it
// (a pointer going down there reaches whatever lies behind the group).
#include "platform/core/engine.h"

namespace rh {

class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float alpha = 1;  // 0..1
    bool takesPointers = true;

    static void bind(Binder<CanvasGroup>& b);
};

}  // namespace rh
