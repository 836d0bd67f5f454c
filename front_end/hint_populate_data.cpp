#include "front_end/hint_populate_data.h"

#include <string>

#include "platform/ui/text.h"


void Hint_Populate_Data::start() {
    if (!enableHints) return;
    previousHint = -1;
    startRoutine(showHint());
}

int Hint_Populate_Data::drawHint() {
    int count = static_cast<int>(hint_data.size());
    display_hintNumber = engine().random().range(0, count - 1);
    return display_hintNumber;
}

void Hint_Populate_Data::display(int index) {
    if (rh::Text* text = getComponent<rh::Text>()) {
        text->setText(kPrefix + hint_data[static_cast<size_t>(index)]);
    } else {
        engine().log().write("Hint_Populate_Data: no Text on " + gameObject().name());
    }
    previousHint = index;
}

rh::Routine Hint_Populate_Data::showHint() {
    int count = static_cast<int>(hint_data.size());
    if (count == 0) {
        engine().log().write("Hint_Populate_Data: no hints on " + gameObject().name());
        co_return;
    }
    if (count < 3) {
        // With one drawable index every redraw would repeat the hint on screen and spin
        // forever; show the one hint the draw gives and leave it there.
        engine().log().write("Hint_Populate_Data: " + std::to_string(count) +
                             " hints on " + gameObject().name() + ", showing one without rotating");
        display(drawHint());
        co_return;
    }
    for (;;) {
        // A repeat is redrawn at once, so the change is never held back by it.
        int n = drawHint();
        if (n == previousHint) continue;
        display(n);
        co_await rh::waitSeconds(kHintSeconds);
    }
}
