/*
 * Publishes the label's text, size, wrapping, weight and outline width as fields, and setText as
 * an operation.
 */
#include "platform/ui/text.h"

namespace rh {

void Text::bind(Binder<Text>& b) {
    b.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("wrap", &Text::wrap)
        .field("bold", &Text::bold)
        .field("outlineWidth", &Text::outlineWidth)
        .op("setText", &Text::setText);
}

}  // namespace rh
