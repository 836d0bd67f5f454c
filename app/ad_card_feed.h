#pragma once
// Tells the advertisement cards what our stand-in SDKs show (the mediation library's open
// advertisement, the utility class's exit dialog and toast, the banner views placed in dp) and
// carries the player's answers back. Shared by every target: banners go from dp to the screen's
// pixels by its density, px = dp * dpi / 160.
#include <memory>

#include "platform/core/engine.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/ad_cards.h"

namespace app {

class AdCardFeedFromSdk : public rh::AdCardFeed {
public:
    AdCardFeedFromSdk(rh::Engine& engine, rh::SdkServices& sdk) : engine_(engine), sdk_(sdk) {}

    void read(rh::AdCardView& view) override;
    void closeCard() override;
    void answerExitDialog(bool yes) override;

private:
    rh::Engine& engine_;
    rh::SdkServices& sdk_;
};

// The cards on the engine, fed by its stand-in SDKs.
void installAdCards(rh::Engine& engine, rh::SdkServices& sdk);

}  // namespace app
