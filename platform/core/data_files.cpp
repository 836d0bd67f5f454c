/*
 * Finds a data file by trying candidate folders in order, and names the folders tried when a file
 * is nowhere. candidateFolders builds the list afresh on each call, searchDataFile stops at the
 * first folder that holds the file, and missingDataFiles runs that search for each name and joins
 * the failures into one line. Nothing is kept between calls, so a changed environment or working
 * directory counts from the next search.
 */
#include "platform/core/data_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace rh {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> candidateFolders(bool& fromEnvironment) {
    std::vector<fs::path> folders;
    auto add = [&](fs::path folder) {
        folder = folder.lexically_normal();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    };
    const char* env = std::getenv("REEFHUNT_DATA");
    // A variable set to an empty string counts as unset. Its folder must be added first, because
    // readers of the result take folders[0] as the environment's.
    fromEnvironment = env && *env;
    if (fromEnvironment) add(env);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // The walk stops short of the root: an executable at /opt/rh/bin/game gives /opt/rh/bin/data,
    // /opt/rh/data and /opt/data, but not /data.
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            add(dir / "data");
    const fs::path cwd = fs::current_path(ec);
    if (!ec) add(cwd / "data");
    return folders;
}

}  // namespace

DataFileSearch searchDataFile(std::string_view name) {
    DataFileSearch search;
    for (const fs::path& folder : candidateFolders(search.fromEnvironment)) {
        search.folders.push_back(folder.string());
        std::error_code ec;
        const fs::path file = folder / fs::path(name);
        if (fs::is_regular_file(file, ec)) {
            search.path = file.string();
            break;
        }
    }
    return search;
}

std::string missingDataFiles(std::initializer_list<std::string_view> names) {
    std::string missing;
    DataFileSearch last;
    for (std::string_view name : names) {
        DataFileSearch search = searchDataFile(name);
        if (!search.path.empty()) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(name);
        last = std::move(search);
    }
    if (missing.empty()) return {};
    // A search that finds nothing has looked in every folder, the same ones for every name.
    std::string line = "missing game data: " + missing + "; looked in ";
    for (size_t i = 0; i < last.folders.size(); ++i) {
        if (i > 0) line += ", ";
        line += last.folders[i];
        if (i == 0 && last.fromEnvironment) line += " ($REEFHUNT_DATA)";
    }
    if (last.folders.empty()) line += "no folder";
    if (!last.fromEnvironment) line += " (REEFHUNT_DATA is not set)";
    return line;
}

}  // namespace rh
