// Build index 0: the studio splash, the daily reminder and the advertising SDK's object, which
// stays for the whole run. Every return to the start-up scene reschedules the reminder; the copy
// of "TessalAds" it brings along removes itself in favour of the first one.
#include "ad_mediation/tessal_ads.h"
#include "front_end/menus_script_handler.h"
#include "front_end/splash_video.h"
#include "scenes/scene_builders.h"
#include "services/daily_notification.h"

namespace scenes {

void buildStartupScene(rh::Scene& scene) {
    // The native library sends its messages to this object by name.
    auto& ads = scene.createObject(TessalAds::gameObjectName).addComponent<TessalAds>();
    ads.bundleVersion = "1.0";
    ads.rateUsURL = Menus_Script_Handler::kRateUsUrl;
    ads.moreAppsURL = Menus_Script_Handler::kMoreAppsUrl;
    ads.supportEmail = "support@reefhunt.game";
    ads.scenesArray = {"Startup", "MainMenu", "Level1", "AdTest"};

    auto& reminder = scene.createObject("DailyNotification").addComponent<DailyNotification>();
    reminder.Hours = 24;
    reminder.MessageText = "The reef is waiting. Come back and hunt!";

    scene.createObject("SplashVideo").addComponent<SplashVideo>().zorvanSplash = true;
}

}  // namespace scenes
