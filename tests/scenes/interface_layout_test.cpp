// The game's screens as they are drawn at the window sizes players use: every button on screen,
// thumb-sized, with its caption inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_snapshot.h"
#include "platform/sdk/sdk_services.h"
#include "platform/standins/ad_cards.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_snapshot.h"
#include "scenes/game_scenes.h"
#include "support/headless_fixture.h"

namespace {

struct WindowSize {
    int w, h;
};
constexpr WindowSize kSizes[] = {{1920, 1080}, {1280, 720}, {800, 600}, {2340, 1080}, {1024, 768}};
// Upright tablets are not asked to turn (phones are): what they show first must fit them too.
constexpr WindowSize kWithUpright[] = {{1920, 1080}, {1280, 720},  {800, 600},
                                       {2340, 1080}, {1024, 768}, {768, 1024}, {1536, 2048}};
// A phone held sideways, in CSS pixels: the shortest canvas the game is laid out for.
constexpr WindowSize kPhone{844, 390};

// A thumb is about 9 mm; at the 1280 x 720 reference that is ~88 canvas pixels on a phone, and
// no smaller than 60 pixels on the smallest desktop window.
constexpr float kMinCanvasSide = 88;
constexpr float kMinScreenSide = 60;

class InterfaceLayoutTest : public rh::test::HeadlessFixture {
protected:
    InterfaceLayoutTest() {
        rh::SdkServices::install(engine, "");
        scenes::registerGameScenes(engine);
    }

    void openMenu() {
        store->setInt("ConsentValue", 2);
        engine.loadSceneNow(1);
        advance(5);  // past the loading screen the menu opens with
    }
    void show(const char* name, bool on) {
        rh::GameObject* o = engine.findPath(std::string("//") + name);
        ASSERT_NE(o, nullptr) << name;
        o->setActive(on);
    }

    // Every active button: inside the window, thumb-sized, its caption's words inside its face;
    // with `apart`, no two of them overlap (a thumb meant for one must not press another); with
    // `clearOfBanner`, all of them sit left of the large banner shown at the right of the screen.
    void checkButtons(const char* screen, int expected, bool apart = false, bool clearOfBanner = false,
                      std::span<const WindowSize> sizes = kSizes) {
        SCOPED_TRACE(screen);
        for (const WindowSize sz : sizes) {
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
            snap.clear();
            snap.screenWidth = sz.w;
            snap.screenHeight = sz.h;
            rh::extractInterface(engine, snap);
            int seen = 0;
            std::vector<std::pair<std::string, rh::Rect>> placed;
            for (rh::Button* b : engine.findObjectsOfType<rh::Button>()) {
                const rh::GameObject& o = b->gameObject();
                SCOPED_TRACE(o.name());
                const auto* canvas = o.getComponentInParent<rh::Canvas>();
                const rh::Rect c = o.getComponent<rh::RectTransform>()->canvasRect();
                const rh::Rect r = canvas->toScreen(c);
                ++seen;
                EXPECT_GE(r.x, 0);
                EXPECT_GE(r.y, 0);
                EXPECT_LE(r.xMax(), sz.w + 0.01f);
                EXPECT_LE(r.yMax(), sz.h + 0.01f);
                EXPECT_GE(std::min(c.width, c.height), kMinCanvasSide);
                EXPECT_GE(std::min(r.width, r.height), kMinScreenSide);
                checkCaption(o, r);
                if (clearOfBanner) {
                    EXPECT_LE(r.xMax(), largeBannerLeft(sz.w)) << "under the banner";
                }
                if (apart) {
                    for (const auto& [other, q] : placed) {
                        EXPECT_TRUE(r.xMax() <= q.x || q.xMax() <= r.x || r.yMax() <= q.y ||
                                    q.yMax() <= r.y)
                            << "overlaps " << other;
                    }
                }
                placed.emplace_back(o.name(), r);
            }
            EXPECT_EQ(seen, expected);
        }
    }
    void checkCaption(const rh::GameObject& button, rh::Rect face) {
        const rh::FontAtlas& font = rh::interfaceFont();
        const auto inside = [&](const rh::GameObject& o) {
            const rh::PickId id = o.slotRef().index + 1;
            for (const rh::UiDraw& d : snap.ui) {
                if (d.pick != id || d.kind != rh::UiDraw::Kind::Text) continue;
                const std::string_view text =
                    std::string_view(snap.textPool).substr(d.textOffset, d.textLength);
                EXPECT_GE(d.rect.x, face.x - 0.01f) << text;
                EXPECT_LE(d.rect.xMax(), face.xMax() + 0.01f) << text;
                EXPECT_LE(font.widestWord(text, d.fontSize, d.bold), d.rect.width + 0.5f) << text;
                EXPECT_LE(font.blockSize(text, d.fontSize, d.rect.width, d.wrap, d.bold).y,
                          d.rect.height + 0.5f)
                    << text;
            }
        };
        inside(button);
        for (const auto& child : button.children()) inside(*child);
    }

    // Left edge of the large banner the level-end screens put at the right: a third of the screen
    // wide, a twentieth of it from the right edge (in dp; the ratio is the same in pixels).
    static float largeBannerLeft(int widthPx) {
        return static_cast<float>(widthPx - widthPx / 20 - widthPx / 3);
    }

    void extractAt(WindowSize sz) {
        snap.clear();
        snap.screenWidth = sz.w;
        snap.screenHeight = sz.h;
        rh::extractInterface(engine, snap);
    }
    rh::PickId pickOf(const char* name) {
        rh::GameObject* o = engine.findPath(std::string("//") + name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->slotRef().index + 1 : 0;
    }
    // The face of a dialog's panel: the bordered quad drawn for that object. Its index in the
    // drawing order, or -1.
    int panelFace(const char* name) {
        const rh::PickId id = pickOf(name);
        for (size_t i = 0; i < snap.ui.size(); ++i)
            if (snap.ui[i].pick == id && snap.ui[i].kind == rh::UiDraw::Kind::Quad &&
                snap.ui[i].borderWidth > 0)
                return static_cast<int>(i);
        return -1;
    }
    // The screen rect an object's interface items were drawn in (their union).
    rh::Rect drawnRect(const char* name) {
        const rh::PickId id = pickOf(name);
        rh::Rect r;
        bool any = false;
        for (const rh::UiDraw& d : snap.ui) {
            if (d.pick != id) continue;
            if (!any) {
                r = d.rect;
                any = true;
                continue;
            }
            const float x0 = std::min(r.x, d.rect.x), y0 = std::min(r.y, d.rect.y);
            r = {x0, y0, std::max(r.xMax(), d.rect.xMax()) - x0, std::max(r.yMax(), d.rect.yMax()) - y0};
        }
        EXPECT_TRUE(any) << name << " is not drawn";
        return r;
    }
    // Where a text's letters are (its block aligned in its rect); a quad's own rect.
    rh::Rect inkRect(const rh::UiDraw& d) const {
        if (d.kind != rh::UiDraw::Kind::Text) return d.rect;
        const std::string_view text = std::string_view(snap.textPool).substr(d.textOffset, d.textLength);
        const rh::Vec2 b = rh::interfaceFont().blockSize(text, d.fontSize, d.rect.width, d.wrap, d.bold);
        const auto at = [](rh::TextAlign a, float from, float room, float size) {
            return a == rh::TextAlign::Start ? from : a == rh::TextAlign::End ? from + room - size : from + (room - size) * 0.5f;
        };
        return {at(d.alignH, d.rect.x, d.rect.width, b.x), at(d.alignV, d.rect.y, d.rect.height, b.y), b.x, b.y};
    }
    std::string nameOf(rh::PickId pick) {
        for (rh::RectTransform* t : engine.findObjectsOfType<rh::RectTransform>())
            if (t->gameObject().slotRef().index + 1 == pick) return t->gameObject().name();
        return "?";
    }
    static bool overlap(const rh::Rect& a, const rh::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }
    static bool inside(const rh::Rect& a, const rh::Rect& outer) {
        constexpr float e = 0.5f;
        return a.x >= outer.x - e && a.y >= outer.y - e && a.xMax() <= outer.xMax() + e &&
               a.yMax() <= outer.yMax() + e;
    }

    // A dialog's panel hides what is behind it: it is opaque, and every text and button drawn
    // before it either lies wholly under it or clear of it, so nothing half-covered peeks out.
    // Full-screen backdrops and dimmers (and everything else their objects draw) are left out.
    void checkPanelHides(const char* panel) {
        SCOPED_TRACE(panel);
        std::vector<WindowSize> sizes(std::begin(kSizes), std::end(kSizes));
        sizes.push_back(kPhone);
        for (const WindowSize sz : sizes) {
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
            extractAt(sz);
            const int face = panelFace(panel);
            ASSERT_GE(face, 0) << "no panel drawn";
            const rh::UiDraw& f = snap.ui[static_cast<size_t>(face)];
            EXPECT_EQ(f.color.a, 1.0f) << "the panel lets what is behind it show through";
            std::vector<rh::PickId> backdrops;
            for (int i = 0; i < face; ++i) {
                const rh::Rect& r = snap.ui[static_cast<size_t>(i)].rect;
                if (r.x <= 0.5f && r.y <= 0.5f && r.xMax() >= sz.w - 0.5f && r.yMax() >= sz.h - 0.5f)
                    backdrops.push_back(snap.ui[static_cast<size_t>(i)].pick);
            }
            for (int i = 0; i < face; ++i) {
                const rh::UiDraw& d = snap.ui[static_cast<size_t>(i)];
                if (d.pick == 0 || std::find(backdrops.begin(), backdrops.end(), d.pick) != backdrops.end())
                    continue;
                const rh::Rect r = inkRect(d);
                if (d.color.a <= 0.01f || !overlap(r, f.rect)) continue;
                const std::string what = d.kind == rh::UiDraw::Kind::Text
                                             ? std::string(std::string_view(snap.textPool).substr(d.textOffset, d.textLength))
                                             : "a quad of " + nameOf(d.pick);
                EXPECT_TRUE(inside(r, f.rect)) << what << " peeks out around the panel";
            }
        }
    }

    rh::RenderSnapshot snap;
};

// The exit dialog up, as the utility SDK's stand-in shows it.
class ExitDialogFeed : public rh::AdCardFeed {
public:
    void read(rh::AdCardView& view) override { view.exitDialog = true; }
    void closeCard() override {}
    void answerExitDialog(bool) override {}
};

TEST_F(InterfaceLayoutTest, MainMenuButtonsStayOnScreenAndThumbSized) {
    ASSERT_TRUE(rh::interfaceFont().loaded());
    openMenu();
    checkButtons("main menu", 6);

    show("main_menu_screen", false);
    show("level_selection", true);
    checkButtons("level selection", 4);

    show("level_selection", false);
    show("main_menu_screen", true);
    show("settings_Dialoug", true);
    checkButtons("settings", 6 + 6);  // the menu's buttons stay active under the dialog

    show("lookSettingsPanel", true);
    checkButtons("look settings", 6 + 6 + 2);

    show("lookSettingsPanel", false);
    show("settings_Dialoug", false);
    show("catchLog_Dialog", true);
    checkButtons("catch log", 6 + 1);
}

TEST_F(InterfaceLayoutTest, ConsentButtonsStayOnScreen) {
    engine.loadSceneNow(1);
    frames(3);
    for (const char* b : {"AcceptButton", "DeclineButton", "PrivacyPolicyButton"}) show(b, true);
    show("main_menu_screen", false);
    show("loadingScreenObject", false);
    checkButtons("consent", 3, true, false, kWithUpright);
}

TEST_F(InterfaceLayoutTest, AdTestButtonsStayOnScreen) {
    store->setInt("ConsentValue", 2);
    engine.loadSceneNow(3);
    frames(2);
    checkButtons("ad test", 5, true);
}

TEST_F(InterfaceLayoutTest, GameplayControlsAndDialogsStayOnScreenApartAndThumbSized) {
    const char* src = std::getenv("RH_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    setenv("REEFHUNT_DATA", (std::string(src) + "/data").c_str(), 1);
    store->setInt("ConsentValue", 2);
    engine.loadSceneNow(engine.sceneIndex("Level1"));
    frames(2);
    const auto only = [&](const char* dialog) {
        for (const char* d : {"objective_dailoug", "pause_dailoug", "level_fail", "level_complete",
                              "rate_us_dialoug"})
            show(d, std::string_view(d) == dialog);
    };
    // Play: every control group up, no dialog.
    only("");
    for (const char* g : {"gp_1", "gp_2", "gp_3", "vorl_movementControls", "vorl_weaponControls"})
        show(g, true);
    const int controls = static_cast<int>(engine.findObjectsOfType<rh::Button>().size());
    EXPECT_GE(controls, 7);  // pause, objective, rise, sink, fire, aim, reload, swap
    checkButtons("play", controls, true);
    for (const char* g : {"gp_1", "gp_2", "gp_3", "vorl_movementControls", "vorl_weaponControls"})
        show(g, false);
    const struct {
        const char* dialog;
        int buttons;
    } dialogs[] = {{"objective_dailoug", 1}, {"pause_dailoug", 4}, {"level_fail", 2},
                   {"level_complete", 3}, {"rate_us_dialoug", 2}};
    for (const auto& d : dialogs) {
        only(d.dialog);
        const std::string_view name = d.dialog;
        checkButtons(d.dialog, d.buttons, true, name == "level_fail" || name == "level_complete");
    }
    // The kill captions and the killed species' badge keep clear of the crosshair, where the
    // player is still aiming.
    const auto rectOf = [&](const char* name) {
        rh::GameObject* o = engine.find(name, true);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->getComponent<rh::RectTransform>()->canvasRect() : rh::Rect{};
    };
    show("gp_2", true);
    const rh::Rect aim = rectOf("CrosshairGuiObjComponent");
    const rh::Rect clear{aim.x - 20, aim.y - 20, aim.width + 40, aim.height + 40};
    for (const char* name : {"kill_Text", "wrong_Text", "perfect_Text", "niceshot_Text", "Tuna_UI2",
                             "Shark_UI2", "Mantaray_UI2"}) {
        const rh::Rect r = rectOf(name);
        EXPECT_TRUE(r.xMax() <= clear.x || clear.xMax() <= r.x || r.yMax() <= clear.y || clear.yMax() <= r.y)
            << name << " over the crosshair";
    }
    show("gp_2", false);

    // The look settings over the pause dialog.
    only("pause_dailoug");
    show("lookSettingsPanel", true);
    checkButtons("look settings", 4 + 2);
    unsetenv("REEFHUNT_DATA");
}

}  // namespace

namespace {

TEST_F(InterfaceLayoutTest, MenuDialogPanelsAreOpaqueAndHideTheMenuBehindThem) {
    ASSERT_TRUE(rh::interfaceFont().loaded());
    // A first start: the consent question over the menu.
    engine.loadSceneNow(1);
    frames(3);
    for (const char* b : {"AcceptButton", "DeclineButton", "PrivacyPolicyButton"}) show(b, true);
    show("loadingScreenObject", false);
    checkPanelHides("ConsentFrame");

    openMenu();
    show("settings_Dialoug", true);
    checkPanelHides("SettingsFrame");
    show("settings_Dialoug", false);

    rh::AdCards::install(engine, std::make_shared<ExitDialogFeed>());
    frames(2);
    checkPanelHides("AdExitDialog");
}

TEST_F(InterfaceLayoutTest, GameplayDialogsStayClearOfTheKillCounterAndTheCountdown) {
    const char* src = std::getenv("RH_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    setenv("REEFHUNT_DATA", (std::string(src) + "/data").c_str(), 1);
    store->setInt("ConsentValue", 2);
    engine.loadSceneNow(engine.sceneIndex("Level1"));
    frames(2);
    const char* dialogs[] = {"pause_dailoug", "level_fail", "level_complete", "rate_us_dialoug"};
    for (const char* d : {"objective_dailoug", "pause_dailoug", "level_fail", "level_complete", "rate_us_dialoug"})
        show(d, false);
    std::vector<WindowSize> sizes(std::begin(kSizes), std::end(kSizes));
    sizes.push_back(kPhone);
    for (const char* dialog : dialogs) {
        SCOPED_TRACE(dialog);
        show(dialog, true);
        checkPanelHides(dialog);
        for (const WindowSize sz : sizes) {
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
            extractAt(sz);
            const int face = panelFace(dialog);
            ASSERT_GE(face, 0);
            const rh::Rect panel = snap.ui[static_cast<size_t>(face)].rect;
            // The readouts stay in sight, the panel below them; the dialog's own title and
            // buttons stay on its panel.
            EXPECT_FALSE(overlap(panel, drawnRect("fish_Killed"))) << "covers the kill counter";
            EXPECT_FALSE(overlap(panel, drawnRect("TimerText"))) << "covers the countdown";
            EXPECT_GE(panel.y, 0);
            for (rh::Button* b : engine.findObjectsOfType<rh::Button>()) {
                if (!b->gameObject().activeInHierarchy()) continue;
                SCOPED_TRACE(b->gameObject().name());
                EXPECT_TRUE(inside(drawnRect(b->gameObject().name().c_str()), panel));
            }
            EXPECT_TRUE(inside(drawnRect((std::string(dialog) + "_Title").c_str()), panel));
        }
        show(dialog, false);
    }
    unsetenv("REEFHUNT_DATA");
}

}  // namespace
