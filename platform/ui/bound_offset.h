#pragma once
// Moves its element (its RectTransform's anchored position) to follow two published number
// fields of another component, times a scale, and back to rest while a published bool field is
// true: the on-screen stick's knob follows the stick's values without the interface knowing the
// stick. Bound by field name, as buttons bind operations.
#include <string_view>

#include "platform/core/engine.h"

namespace rh {

class BoundOffset : public Behaviour<BoundOffset> {
public:
    Vec2 rest{};      // anchored position at rest, canvas pixels
    float scale = 1;  // canvas pixels per unit of the fields

    // False, with one log line, when a field is missing or of the wrong kind; `restField` may be
    // empty (never at rest).
    bool follow(Component& source, std::string_view xField, std::string_view yField,
              std::string_view restField = {});

    void lateUpdate() override;
    void remapReferences(const Remap& remap) override;

private:
    Handle<Component> source_;
    const FieldBinding* x_ = nullptr;
    const FieldBinding* y_ = nullptr;
    const FieldBinding* atRest_ = nullptr;
};

}  // namespace rh
