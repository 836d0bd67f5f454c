#pragma once
// Sound data as the game sees it: a name and a length. The samples themselves belong to the
// backend, which loads them by name.
#include <memory>
#include <string>

namespace rh {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    int samples = 0;
    int frequency = 44100;
    int channels = 1;
};

// A mono 44.1 kHz clip of the given length; a negative or non-finite length gives 0.
std::shared_ptr<const AudioClip> makeClip(std::string name, float lengthSeconds);

}  // namespace rh
