// The gameplay screen's HUD, control groups and dialogs, wired to the screen and the input hub.
#include <string>

#include "level_play/coach_prompts.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/hit_marker.h"
#include "level_play/level_result.h"
#include "level_play/play_input_mode.h"
#include "level_play/time_script.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/on_screen_joystick.h"
#include "platform/kit/touchpad_camera.h"
#include "platform/ui/bound_offset.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player_control/input_control.h"
#include "player_control/look_settings.h"
#include "scenes/look_settings_ui.h"
#include "scenes/gameplay_parts.h"

namespace scenes::gameplay {

rh::GameObject& element(rh::Scene& s, const std::string& name, rh::GameObject* parent,
                        const Layout& layout, bool active) {
    rh::GameObject& o = s.createObject(name, parent);
    auto& rt = o.addComponent<rh::RectTransform>();
    rt.anchorMin = rt.anchorMax = layout.anchor;
    rt.anchoredPosition = layout.position;
    rt.sizeDelta = layout.size;
    o.setActive(active);
    return o;
}

rh::GameObject& fillElement(rh::Scene& s, const std::string& name, rh::GameObject* parent,
                            bool active) {
    rh::GameObject& o = s.createObject(name, parent);
    auto& rt = o.addComponent<rh::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    o.setActive(active);
    return o;
}

rh::Text& label(rh::Scene& s, const std::string& name, rh::GameObject* parent, const Layout& layout,
                const std::string& text, int fontSize, bool active) {
    rh::Text& t = element(s, name, parent, layout, active).addComponent<rh::Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
}

rh::Button& button(rh::Scene& s, const std::string& name, rh::GameObject* parent,
                   const Layout& layout, const std::string& caption, rh::Component& target,
                   const std::string& operation, rh::BindValue arg) {
    rh::GameObject& o = element(s, name, parent, layout);
    o.addComponent<rh::Image>().sprite = "button";
    rh::Text& t = o.addComponent<rh::Text>();
    t.text = caption;
    t.fontSize = 22;
    rh::Button& b = o.addComponent<rh::Button>();
    b.addBinding(target, operation, std::move(arg));
    return b;
}

namespace {

constexpr rh::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
constexpr rh::Vec2 kCentre{0.5f, 0.5f}, kBottomLeft{0, 0}, kBottomRight{1, 0}, kRight{1, 0.5f};

// A control that acts while held: `operation`("Down") when a finger goes down on it and
// `operation`("Up") when that finger lifts, wherever it lifts.
rh::Button& holdButton(rh::Scene& s, const std::string& name, rh::GameObject* parent,
                       const Layout& layout, const std::string& caption, rh::Component& target,
                       const std::string& operation) {
    rh::GameObject& o = element(s, name, parent, layout);
    o.addComponent<rh::Image>().sprite = "button";
    rh::Text& t = o.addComponent<rh::Text>();
    t.text = caption;
    t.fontSize = 22;
    rh::Button& b = o.addComponent<rh::Button>();
    b.addPressBinding(target, operation, std::string("Down"));
    b.addReleaseBinding(target, operation, std::string("Up"));
    return b;
}

rh::GameObject& dialog(rh::Scene& s, const std::string& name, rh::GameObject& parent,
                       const std::string& title) {
    rh::GameObject& d = fillElement(s, name, &parent, false);
    d.addComponent<rh::Image>().color = {0, 0, 0, 0.6f};
    label(s, name + "_Title", &d, {kCentre, {0, 180}, {700, 80}}, title, 44);
    return d;
}

// The HUD that stays up through the whole level: kill counter, timer, top-centre message.
void buildHud(rh::Scene& s, rh::GameObject& hud, Gameplay_Script_Handler& g, TimeScript& timer) {
    rh::GameObject& counter = element(s, "fish_Killed", &hud, {kTopLeft, {130, -50}, {220, 70}});
    element(s, "KillCounterIcon", &counter, {{0, 0.5f}, {35, 0}, {60, 60}})
        .addComponent<rh::Image>()
        .sprite = "fish_icon";
    label(s, "KillCounterText", &counter, {{0, 0.5f}, {140, 0}, {140, 60}}, "0/0", 36);
    g.fish_Killed = &counter;

    timer.TimerText = &label(s, "TimerText", &hud, {kTop, {0, -45}, {220, 70}}, "", 40);
    timer.mm_ss = true;
    // Held until the objective is confirmed: a cut-scene level runs before its objective opens,
    // and that time must not come off the countdown.
    timer.Stop = true;

    rh::Text& message =
        label(s, "upper_Middle_Text", &hud, {kTop, {0, -130}, {900, 70}}, "", 34, false);
    g.upper_Middle_Text = &message.gameObject();
}

// The three game-play groups and the two control groups, shown and hidden together.
void buildControls(rh::Scene& s, rh::GameObject& hud, Gameplay_Script_Handler& g, const Rig& rig) {
    InputControl& in = *rig.input;

    // The right half of the screen turns the view. It comes first so that every button drawn
    // over it, the pause button included, takes its own touches.
    rh::GameObject& gp3 = fillElement(s, "gp_3", &hud);
    rh::GameObject& pad = element(s, "rc", &gp3, {kRight, {-320, 0}, {640, 720}});
    pad.addComponent<rh::Image>().color = {1, 1, 1, 0};
    TouchpadCamera& touch = pad.addComponent<TouchpadCamera>();
    touch.origin = rig.camera;
    in.rc = &touch;
    g.gp_3 = &gp3;

    rh::GameObject& gp1 = fillElement(s, "gp_1", &hud);
    button(s, "PauseButton", &gp1, {kTopRight, {-60, -50}, {90, 90}}, "II", g, "pause_game_play");
    button(s, "ObjectiveButton", &gp1, {kTopRight, {-170, -50}, {90, 90}}, "?", g,
           "show_ObjectiveDialoug");
    g.gp_1 = &gp1;
    // The diver's health under the kill counter, shown with the play buttons.
    rh::GameObject& health = element(s, "HealthBar", &gp1, {kTopLeft, {170, -128}, {280, 40}});
    health.addComponent<rh::Image>().sprite = "bar_track";
    element(s, "HealthIcon", &health, {{0, 0.5f}, {2, 0}, {44, 44}}).addComponent<rh::Image>().sprite =
        "heart_icon";
    rh::Image& fill = element(s, "HealthFill", &health, {{0.5f, 0.5f}, {14, 0}, {236, 24}})
                          .addComponent<rh::Image>();
    fill.sprite = "bar_fill";
    if (auto* p = rig.player->getComponent<KitPlayer>()) fill.bindFill(*p, "hitPoints", "maximumHitPoints");

    rh::GameObject& gp2 = fillElement(s, "gp_2", &hud);
    // Under the crosshair, so the cross flashes round it and the aim point stays in sight.
    rh::Image& hitMarker = element(s, "HitMarker", &gp2, {kCentre, {0, 0}, {88, 88}})
                               .addComponent<rh::Image>();
    hitMarker.sprite = "hit_marker";
    hitMarker.color = rh::Color{1, 0.22f, 0.16f, 1};
    hitMarker.raycastTarget = false;
    HitMarker& flash = hitMarker.gameObject().addComponent<HitMarker>();
    flash.marker = &hitMarker;
    std::vector<KitWeapon*> guns;
    for (rh::GameObject* holder : {rig.player, rig.camera})
        if (holder) holder->getComponentsInChildren<KitWeapon>(guns, true);
    for (KitWeapon* gun : guns) flash.weapons.emplace_back(gun);
    rh::Image& crosshair = element(s, "CrosshairGuiObjComponent", &gp2, {kCentre, {0, 0}, {48, 48}})
                               .addComponent<rh::Image>();
    crosshair.sprite = "crosshair";
    if (auto* p = rig.player->getComponent<KitPlayer>()) p->CrosshairGuiObjComponent = &crosshair;
    g.gp_2 = &gp2;

    rh::GameObject& movement = fillElement(s, "vorl_movementControls", &hud);
    rh::GameObject& stick =
        element(s, "joystickValue", &movement, {kBottomLeft, {170, 170}, {220, 220}});
    stick.addComponent<rh::Image>().sprite = "joystick";
    OnScreenJoystick& joystick = stick.addComponent<OnScreenJoystick>();
    joystick.movementRange = 100;
    in.joystickValue = &joystick;
    // The knob rides the stick's values while a finger holds it and springs back on release.
    rh::GameObject& knob = element(s, "joystickKnob", &stick, {{0.5f, 0.5f}, {0, 0}, {100, 100}});
    rh::Image& knobFace = knob.addComponent<rh::Image>();
    knobFace.sprite = "joystick_knob";
    knobFace.raycastTarget = false;
    knob.addComponent<rh::BoundOffset>().scale = 62;
    knob.getComponent<rh::BoundOffset>()->follow(joystick, "horizontalJoyStick_Movement",
                                                 "verticalJoyStick_Movement", "joystickUp");
    in.usingJoyStick = true;
    // Touch play: the named buttons would overwrite what the touch buttons write every step.
    in.useSystem_Controls = false;
    // The stick sprints when pushed nearly all the way forward: the input hub rewrites the
    // forward hold from the stick every step, so a separate sprint button could not move.
    // Hold controls act while a finger stays on them.
    holdButton(s, "RiseButton", &movement, {kBottomLeft, {500, 190}, {100, 90}}, "Rise", in,
               "jumpButton_State");
    button(s, "SinkButton", &movement, {kBottomLeft, {500, 90}, {100, 90}}, "Sink", in,
           "changeCrouch_State");
    g.vorl_movementControls = &movement;

    rh::GameObject& weapons = fillElement(s, "vorl_weaponControls", &hud);
    holdButton(s, "FireButton", &weapons, {kBottomRight, {-130, 150}, {160, 160}}, "Fire", in,
               "fireWeapon");
    button(s, "ZoomButton", &weapons, {kBottomRight, {-290, 110}, {100, 100}}, "Aim", in,
           "zoomWeapon");
    button(s, "ReloadButton", &weapons, {kBottomRight, {-290, 230}, {100, 100}}, "Reload", in,
           "reloadGun");
    button(s, "ChangeWeaponButton", &weapons, {kBottomRight, {-130, 330}, {120, 80}}, "Swap", in,
           "changeWeapon");
    g.vorl_weaponControls = &weapons;
}

void buildDialogs(rh::Scene& s, rh::GameObject& canvas, Gameplay_Script_Handler& g, LookSettings& look) {
    // The objective dialog: its text is child 0 of child 0, as the screen looks for it.
    rh::GameObject& objective = fillElement(s, "objective_dailoug", &canvas, false);
    rh::GameObject& panel =
        element(s, "ObjectivePanel", &objective, {kCentre, {0, 60}, {800, 320}});
    panel.addComponent<rh::Image>().sprite = "panel";
    label(s, "ObjectiveText", &panel, {kCentre, {0, 40}, {740, 200}}, "", 30);
    button(s, "ObjectiveOkButton", &objective, {kCentre, {0, -170}, {220, 90}}, "Dive!", g,
           "Ok_dailoug_pressed");
    g.objective_dailoug = &objective;

    rh::GameObject& pause = dialog(s, "pause_dailoug", canvas, "Paused");
    button(s, "ResumeButton", &pause, {kCentre, {0, 40}, {260, 90}}, "Resume", g,
           "resume_game_play");
    button(s, "PauseRestartButton", &pause, {kCentre, {-150, -80}, {260, 90}}, "Restart", g,
           "restart_game_play");
    button(s, "PauseHomeButton", &pause, {kCentre, {150, -80}, {260, 90}}, "Home", g, "home");
    button(s, "PauseControlsButton", &pause, {kCentre, {0, -200}, {300, 96}}, "Controls", look, "showPanel",
           true);
    // Over the pause dialog, and closed with it.
    buildLookSettingsPanel(s, pause, look);
    g.pause_dailoug = &pause;

    LevelResult& result = g.gameObject().addComponent<LevelResult>();

    rh::GameObject& fail = dialog(s, "level_fail", canvas, "Level Failed");
    result.failReasonText = &label(s, "FailReasonText", &fail, {kCentre, {0, 80}, {560, 110}}, "", 30);
    button(s, "FailRestartButton", &fail, {kCentre, {-150, -60}, {260, 90}}, "Restart", g,
           "restart_game_play");
    button(s, "FailHomeButton", &fail, {kCentre, {150, -60}, {260, 90}}, "Home", g, "home");
    g.level_fail = &fail;

    rh::GameObject& complete = dialog(s, "level_complete", canvas, "Level Complete");
    // One to three stars, drawn dim and lit one by one as earned, over the hunt's result.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        rh::GameObject& slot = element(s, "ResultStar" + n, &complete, {kCentre, {(i - 1) * 80.0f, 140}, {70, 70}});
        rh::Image& dim = slot.addComponent<rh::Image>();
        dim.sprite = "star";
        dim.color = {0.02f, 0.08f, 0.14f, 0.8f};
        rh::GameObject& lit = fillElement(s, "ResultStarEarned" + n, &slot, false);
        rh::Image& gold = lit.addComponent<rh::Image>();
        gold.sprite = "star";
        gold.color = {1, 0.82f, 0.25f, 1};
        result.starsEarned.emplace_back(&lit);
    }
    result.resultText = &label(s, "ResultText", &complete, {kCentre, {0, 90}, {580, 40}}, "", 26);
    result.aimText = &label(s, "ResultAimText", &complete, {kCentre, {0, 55}, {580, 40}}, "", 26);
    button(s, "NextButton", &complete, {kCentre, {0, 40}, {260, 90}}, "Next", g,
           "next_button_pressed");
    button(s, "CompleteRestartButton", &complete, {kCentre, {-150, -80}, {260, 90}}, "Restart", g,
           "restart_game_play");
    button(s, "CompleteHomeButton", &complete, {kCentre, {150, -80}, {260, 90}}, "Home", g, "home");
    g.level_complete = &complete;

    rh::GameObject& rate = dialog(s, "rate_us_dialoug", canvas, "Enjoying Reef Hunt?");
    label(s, "RateUsText", &rate, {kCentre, {0, 80}, {700, 80}}, "Rate us on the store!", 30);
    button(s, "RateUsButton", &rate, {kCentre, {-150, -60}, {260, 90}}, "Rate", g, "rateUSButton");
    button(s, "NotNowButton", &rate, {kCentre, {150, -60}, {260, 90}}, "Not Now", g,
           "not_now_rate");
    g.rate_us_dialoug = &rate;

    rh::GameObject& loading = fillElement(s, "loadingScreenObject", &canvas, false);
    rh::Image& cover = loading.addComponent<rh::Image>();
    cover.sprite = "loading_background";
    // The cover takes every touch under it: the objective dialog it hides waits until the
    // player has seen it, or a tap on the hidden "Dive!" would start the level unseen.
    cover.raycastTarget = true;
    label(s, "LoadingText", &loading, {kCentre, {0, -250}, {500, 60}}, "Loading...", 36);
    g.loadingScreenObject = &loading;
}

}  // namespace

rh::GameObject& buildScreenUi(rh::Scene& s, Gameplay_Script_Handler& screen, TimeScript& timer,
                              const Rig& rig) {
    rh::GameObject& hud = s.createObject("HUD");
    hud.addComponent<rh::Canvas>().sortOrder = 0;
    buildHud(s, hud, screen, timer);
    buildControls(s, hud, screen, rig);

    // The player's look settings act on the rig from the level's start, and change from the
    // pause dialog.
    LookSettings& look = s.createObject("LookSettings").addComponent<LookSettings>();
    look.controls = rig.input;
    look.pad = rig.input->rc;

    // Dialogs draw over the HUD and take the touches first.
    rh::GameObject& dialogs = s.createObject("Dialogs");
    dialogs.addComponent<rh::Canvas>().sortOrder = 10;
    buildDialogs(s, dialogs, screen, look);
    return hud;
}

void buildCoachPrompt(rh::Scene& s, rh::GameObject& hud, const Rig& rig, PlayInputMode& mode) {
    // In open water above the crosshair, between the kill badges and the kill caption, and clear
    // of the thumbs' controls. It lets every pointer through to the look pad and the controls
    // beneath, so a finger that obeys it is never caught by it.
    rh::GameObject& panel = element(s, "CoachPrompt", &hud, {kCentre, {0, 156}, {560, 42}}, false);
    rh::Image& back = panel.addComponent<rh::Image>();
    back.sprite = "panel";
    back.color = {0.02f, 0.1f, 0.18f, 0.72f};
    back.raycastTarget = false;
    panel.addComponent<rh::CanvasGroup>().takesPointers = false;
    rh::Text& text = label(s, "CoachPromptText", &panel, {kCentre, {0, 0}, {540, 40}}, "", 26);
    text.bold = true;

    CoachPrompts& coach = hud.addComponent<CoachPrompts>();
    coach.panel = &panel;
    coach.text = &text;
    coach.controls = rig.input;
    coach.mode = &mode;
    if (rig.camera) coach.look = rig.camera->getComponent<KitMouseLook>();
    if (rig.player) coach.player = rig.player->getComponent<KitPlayer>();
}

}  // namespace scenes::gameplay
