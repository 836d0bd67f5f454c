#pragma once
// A level card's record in the level selection: the level's best stars lit and its best time
// ("BEST 0:42"), read from the store the level writes them to; a level never completed shows
// its stars dim and no time.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"

namespace rh {
class Text;
}

class LevelCardRecord : public rh::Behaviour<LevelCardRecord> {
public:
    int32_t levelNumber = 0;
    std::vector<rh::Handle<rh::GameObject>> starsEarned;  // lit one per star, in order
    rh::Handle<rh::Text> bestText;

    void onEnable() override;
    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<LevelCardRecord>& b);
};
