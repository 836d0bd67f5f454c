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
        menu_ui::box(scene, "Demo", canvas, Layout::fill(), menu_ui::colour::kDeepSea).gameObject();
    auto& demo = screen.addComponent<Demo>();
    menu_ui::label(scene, "DemoTitle", screen, Layout::at(0, 280, 900, 90), "AD TEST", 56);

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
    float y = 160;
    for (const Entry& e : entries) {
        menu_ui::button(scene, e.name, screen, Layout::at(0, y, 440, 90), e.caption)
            .addBinding(demo, e.operation);
        y -= 110;
    }
}

}  // namespace scenes
