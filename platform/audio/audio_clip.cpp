/*
 * Builds a clip description from a name and a length; 0.5 seconds at the default 44100 Hz gives
 * 22050 samples.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

namespace rh {

std::shared_ptr<const AudioClip> makeClip(std::string name, float lengthSeconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0;
    c->samples = static_cast<int>(std::lround(static_cast<double>(c->length) * c->frequency));
    return c;
}

}  // namespace rh
