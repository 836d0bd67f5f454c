/*
 * Finds WAV files by clip name and caches the outcome, good or bad, for the library's lifetime.
 */
#include "platform/backend/openal/clip_library.h"

#include <filesystem>

namespace rh::openal {

ClipLibrary::Locate ClipLibrary::inFolders(std::string folder) {
    // The returned function owns its copy of the folder name, so it can outlive the caller's
    // string. An empty folder goes straight to the one beside the binary.
    return [folder = std::move(folder)](const std::string& fileName) -> std::string {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (!folder.empty() && fs::exists(fs::path(folder) / fileName, ec))
            return (fs::path(folder) / fileName).string();
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            fs::path next = exe.parent_path() / "clips" / fileName;
            if (fs::exists(next, ec)) return next.string();
        }
        return {};
    };
}

const WavData* ClipLibrary::load(const std::string& name, std::string& error) {
    auto it = loaded_.find(name);
    // A remembered failure returns nullptr here and leaves error untouched.
    if (it != loaded_.end()) return it->second.get();
    std::unique_ptr<WavData> data;
    std::string path = locate_ ? locate_(name + ".wav") : std::string();
    if (path.empty()) {
        error = "no file for clip " + name;
    } else {
        data = std::make_unique<WavData>();
        if (!readWav(path, *data, error)) data.reset();
    }
    // Failures are stored too, so a missing file is searched for once. The samples live behind
    // their own pointer, which stays valid as the map grows.
    return loaded_.emplace(name, std::move(data)).first->second.get();
}

}  // namespace rh::openal
