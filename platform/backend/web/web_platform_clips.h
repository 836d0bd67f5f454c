#pragma once
// The page packs its sound clips as Ogg Vorbis to stay small; the mixer reads WAV. The first
// time a clip is asked for, its Ogg file is decoded into a WAV file in the page's memory file
// system, and from then on that file is the clip.
#include <functional>
#include <string>
#include <string_view>

namespace rh {
class Log;
}

namespace rh::web {

// The path of a playable file for `wavName` ("NAME.wav"): the packed WAV itself when there is
// one, else the decoded copy of the packed NAME.ogg; empty (one log line) when neither works.
std::string playableClip(const std::string& wavName, const std::function<std::string(std::string_view)>& assetPath,
                         Log& log);

}  // namespace rh::web
