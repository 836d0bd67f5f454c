#pragma once
// A text label. The string is shown as it is, never interpreted as markup.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/color.h"

namespace rh {

class Text : public Behaviour<Text> {
public:
    std::string text;
    int fontSize = 14;
    Color color;

    void setText(std::string value) { text = std::move(value); }
    const std::string& getText() const { return text; }

    static void bind(Binder<Text>& b);
};

}  // namespace rh
