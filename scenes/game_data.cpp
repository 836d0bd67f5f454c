/*
 * Names the data files that must exist before scenes are built.
 */
#include "scenes/game_data.h"

#include "platform/core/data_files.h"

namespace scenes {

std::string missingGameData() { return rh::missingDataFiles({"levels.json", "input_settings.txt"}); }

}  // namespace scenes
