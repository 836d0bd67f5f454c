#pragma once
// Where the game's own files (data/levels.json, data/input_settings.txt, …) are found on a target
// with a file system, and one line that says where they were looked for when they are not.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct DataFileSearch {
    std::string path;                  // the file found; empty when no folder holds it
    std::vector<std::string> folders;  // every folder looked in, in order, each once
    bool fromEnvironment = false;      // folders[0] is the one $REEFHUNT_DATA names
};

// Looks for `name` (a path relative to the data folder) in the folder $REEFHUNT_DATA names, then
// in a data/ folder beside the executable or in any folder above it, then in the working
// directory's data/. The search stops at the first regular file of that name.
DataFileSearch searchDataFile(std::string_view name);

// Empty when every file is found; otherwise one line naming the files no folder holds and the
// folders looked in, such as
//   "missing game data: levels.json, input_settings.txt; looked in /opt/rh/data, /opt/data
//    (REEFHUNT_DATA is not set)".
std::string missingDataFiles(std::initializer_list<std::string_view> names);

}  // namespace rh
