#pragma once
// The catch log the menu opens: one card for each of the nine species with its model (seen
// through a round window on the card), its name, how many the player has speared and the day of
// the first; a species never caught is its model as a black silhouette in a dim window, unnamed,
// "Not caught yet". Read from the store (shared/catch_records.h) each time
// the log opens, so a level just played shows at once. The menu's back key closes it.
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_types.h"
#include "shared/game_enums.h"

namespace rh {
class Image;
class MeshRenderer;
class Text;
}

class CatchLog : public rh::Behaviour<CatchLog> {
public:
    struct Card {
        KillFishType species = KillFishType::mix;
        rh::Handle<rh::Image> badge;  // the round window
        rh::Handle<rh::MeshRenderer> model;
        rh::MaterialId look = 0;  // the model's own material, worn once the species is caught
        rh::Handle<rh::Text> name;
        rh::Handle<rh::Text> count;
        rh::Handle<rh::Text> first;
    };

    rh::Handle<rh::GameObject> catchLog_Dialog;  // shown while the log is open
    rh::Handle<rh::GameObject> stage;            // the models and their camera, live while open
    rh::MaterialId silhouette = 0;               // what a model not yet caught wears
    rh::Handle<rh::Text> summaryText;            // "4 of 9 species caught"
    std::vector<Card> cards;
    // Read-only, for the inspector and scenarios: species caught at least once when last shown.
    int32_t speciesCaught = 0;

    void showLog();
    void hideLog();
    bool isOpen() const;
    void refresh();

    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<CatchLog>& b);
};
