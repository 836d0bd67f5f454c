#pragma once
// A text label. The string is shown as it is, never interpreted as markup.
#include <string>

#include "platform/core/engine.h"
#include "platform/render/render_snapshot.h"
#include "platform/core/color.h"

namespace rh {

class Text : public Behaviour<Text> {
public:
    std::string text;
    int fontSize = 14;  // canvas pixels; shrunk when drawn if the text would overflow its rect
    Color color;
    // How the lines sit in the rect (vertical Start is the top); long lines wrap at words.
    TextAlign alignH = TextAlign::Center;
    TextAlign alignV = TextAlign::Center;
    bool wrap = true;
    bool bold = false;
    // Dark rim around the glyphs, canvas pixels, so light text reads over bright water.
    float outlineWidth = 2;

    void setText(std::string value) { text = std::move(value); }
    const std::string& getText() const { return text; }

    static void bind(Binder<Text>& b);
};

}  // namespace rh
