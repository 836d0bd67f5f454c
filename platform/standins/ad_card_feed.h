#pragma once
// Tells the advertisement cards what our stand-in SDKs show (the mediation library's open
// advertisement, the utility class's exit dialog and toast, the banner views placed in dp) and
// carries the player's answers back. Shared by every target: banners go from dp to the screen's
// pixels by its density, px = dp * dpi / 160.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/sdk/sdk_services.h"
#include "platform/standins/ad_cards.h"

namespace rh {

class AdCardFeedFromSdk : public AdCardFeed {
public:
    // `notice`, when not empty, stands in the toast's place whenever no toast is up: a line the
    // player must see for the whole run (a second copy that saves nothing).
    AdCardFeedFromSdk(Engine& engine, SdkServices& sdk, std::string notice = {})
        : engine_(engine), sdk_(sdk), notice_(std::move(notice)) {}

    void read(AdCardView& view) override;
    void closeCard() override;
    void answerExitDialog(bool yes) override;

private:
    Engine& engine_;
    SdkServices& sdk_;
    std::string notice_;
};

// The cards on the engine, fed by its stand-in SDKs, with a standing notice if one is given.
void installAdCards(Engine& engine, SdkServices& sdk, std::string notice = {});

}  // namespace rh
