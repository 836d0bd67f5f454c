#include "platform/ui/text.h"

namespace rh {

void Text::bind(Binder<Text>& b) {
    b.field("text", &Text::text).field("fontSize", &Text::fontSize).op("setText", &Text::setText);
}

}  // namespace rh
