#pragma once
// Clip samples by name: NAME.wav looked up through a path function (the platform's asset lookup,
// a folder next to the binary), loaded once and kept. A clip that cannot be found or read is
// reported once and stays silent.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/backend/openal/wav_file.h"

namespace rh::openal {

class ClipLibrary {
public:
    // Gives the path of a file name ("NAME.wav"), or "" when there is none.
    using Locate = std::function<std::string(const std::string& fileName)>;
    explicit ClipLibrary(Locate locate) : locate_(std::move(locate)) {}

    // Looks in `folder`, then in a "clips" folder next to the running binary.
    static Locate inFolders(std::string folder);

    // nullptr, with the reason in `error` the first time, when the clip has no readable file.
    const WavData* load(const std::string& name, std::string& error);

private:
    Locate locate_;
    std::unordered_map<std::string, std::unique_ptr<WavData>> loaded_;  // nullptr: failed
};

}  // namespace rh::openal
