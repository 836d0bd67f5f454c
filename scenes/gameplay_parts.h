#pragma once
// The pieces of the gameplay scene, each built by its own file: the screen's HUD and dialogs,
// the objective dialog's preview and kill feedback, the player rig, and the levels with their
// fish. Only scenes/gameplay_*.cpp include this.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "scenes/level_data.h"

class Gameplay_Script_Handler;
class InputControl;
class PlayInputMode;
class TimeScript;
namespace rh {
class Button;
class Text;
}  // namespace rh

namespace scenes::gameplay {

// ---- user-interface building blocks ----

struct Layout {
    rh::Vec2 anchor{0.5f, 0.5f};  // point of the parent the element hangs from, 0..1
    rh::Vec2 position{};          // pixels from that point
    rh::Vec2 size{100, 100};
};
// A laid-out element; `fill` stretches it over its whole parent.
rh::GameObject& element(rh::Scene& s, const std::string& name, rh::GameObject* parent,
                        const Layout& layout, bool active = true);
rh::GameObject& fillElement(rh::Scene& s, const std::string& name, rh::GameObject* parent,
                            bool active = true);
rh::Text& label(rh::Scene& s, const std::string& name, rh::GameObject* parent, const Layout& layout,
                const std::string& text, int fontSize = 24, bool active = true);
// A button with its caption, calling `operation` on `target` (with `arg`) when clicked.
rh::Button& button(rh::Scene& s, const std::string& name, rh::GameObject* parent,
                   const Layout& layout, const std::string& caption, rh::Component& target,
                   const std::string& operation, rh::BindValue arg = {});

// ---- the player rig ----

struct Rig {
    rh::GameObject* player = nullptr;
    rh::GameObject* camera = nullptr;
    rh::GameObject* cage = nullptr;
    InputControl* input = nullptr;
};
Rig buildPlayerRig(rh::Scene& s);

// ---- screen, HUD, dialogs, controls ----

// Builds the HUD, the control groups and the dialogs and wires them into the screen. The
// controls drive the rig's input hub; the crosshair is handed to the player's KitPlayer.
// Returns the HUD canvas.
rh::GameObject& buildScreenUi(rh::Scene& s, Gameplay_Script_Handler& screen, TimeScript& timer,
                              const Rig& rig);

// The first-time prompts of level 1 on the HUD canvas, worded for the hands `mode` follows.
void buildCoachPrompt(rh::Scene& s, rh::GameObject& hud, const Rig& rig, PlayInputMode& mode);

// The objective dialog's component with its preview camera and models (those of `preview`
// shown) and the kill feedback on the HUD canvas.
void buildObjectiveDialog(rh::Scene& s, rh::GameObject& dialogRoot, rh::GameObject& hud,
                          rh::GameObject& objectiveDialog, std::optional<KillFishType> preview);

// The screen's look (sprites, colours, sizes, fonts) applied by object name to what the two
// builders above made.
void styleScreenUi(rh::Scene& s);

// ---- sound ----

// The persistent sound manager's template, for a gameplay scene started without the menu.
rh::GameObject& buildSoundManagerTemplate(rh::Scene& s);

// ---- levels ----

// totalLevels[0] is a placeholder; totalLevels[n] is level n, a placeholder too when its data
// was rejected. Also builds one dead-body template and one catalogue fish for each species.
void buildLevels(rh::Scene& s, Gameplay_Script_Handler& screen, const Rig& rig,
                 const LevelSet& data);

}  // namespace scenes::gameplay
