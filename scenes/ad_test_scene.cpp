// Build index 3: the advertisement and analytics test screen, one button per call. It relies on
// the SDK object that the start-up scene keeps for the run; opened on its own, the ad utility
// reports the missing SDK in its log and the analytics buttons still work.
#include "scenes/menu_ui.h"
#include "scenes/scene_builders.h"
#include "services/demo.h"

namespace scenes {

void buildAdTestScene(rh::Scene& scene) {
    using menu_ui::Layout;
    rh::GameObject& canvas = menu_ui::canvas(scene, "AdTestCanvas", 0);
    rh::GameObject& screen =
        menu_ui::box(scene, "Demo", canvas, Layout::fill(), menu_ui::colour::kDeepSea,
                     "menu_background")
            .gameObject();
    auto& demo = screen.addComponent<Demo>();
    menu_ui::label(scene, "DemoTitle", screen, Layout::pinned(0.5f, 1, 0, -60, 900, 90), "AD TEST", 60)
        .color = menu_ui::colour::kTitle;

    struct Entry {
        const char* name;
        const char* caption;
        const char* operation;
    };
    const Entry entries[] = {
        {"showInterButton", "INTERSTITIAL", "showInter"},
        {"showRewardedButton", "REWARDED VIDEO", "showRewarded"},
        {"showBannerButton", "BANNER", "showBanner"},
        {"showLargeBannerButton", "LARGE BANNER", "showLargeBanner"},
        {"getRemoteValuesButton", "REMOTE VALUES", "getRemoteValues"},
    };
    // Two columns, so the five thumb-sized buttons fit the shortest phone canvas.
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        const float x = i == 4 ? 0 : (i % 2 ? 250 : -250);
        const float y = 110 - 140 * static_cast<float>(i / 2);
        menu_ui::button(scene, e.name, screen, Layout::at(x, y, 440, 100), e.caption, "button", 34,
                        i < 2 ? menu_ui::colour::kButton : menu_ui::colour::kSecondary)
            .addBinding(demo, e.operation);
    }
}

}  // namespace scenes
