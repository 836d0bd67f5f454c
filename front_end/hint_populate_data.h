#pragma once
// Loading-screen hints: a random hint every two seconds, never the same one twice in a row.
#include <string>
#include <vector>

#include "platform/core/engine.h"

class Hint_Populate_Data : public rh::Behaviour<Hint_Populate_Data> {
public:
    static constexpr const char* kPrefix = "Hint: ";
    static constexpr float kHintSeconds = 2.0f;

    // One switch for every loading screen, set by the main menu and kept across scene loads.
    static inline rh::EngineStatic<bool> enableHints{false};

    std::vector<std::string> hint_data;
    int display_hintNumber = 0;
    int previousHint = -1;

    void start() override;

    static void bind(rh::Binder<Hint_Populate_Data>& b) {
        b.field("display_hintNumber", &Hint_Populate_Data::display_hintNumber)
            .field("previousHint", &Hint_Populate_Data::previousHint);
    }

private:
    rh::Routine showHint();
    // Draws the next hint index; the last entry of the list is never drawn.
    int drawHint();
    void display(int index);
};
