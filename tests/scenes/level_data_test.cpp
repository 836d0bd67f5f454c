// The level data file: what a good level holds, what the shipped levels teach, and the exact
// message for each kind of bad data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/level_data.h"

namespace {

using nlohmann::json;

// The baseline each case starts from. It is parsed afresh on each call, so a caller may edit its
// copy freely. Its values leave no slack, so that one edit can break one rule: the target is 2
// sharks and the fish list holds exactly 2, plus an eel that does not count, so raising total_Fish
// to 3 is already too many. inCage and cutSceneBool are both true, so clearing inCage alone leaves
// a cut scene without its cage.
json goodLevel() {
    return json::parse(R"({
        "type": "Shark", "species": "shark", "strict": true,
        "total_Time": 90, "total_Fish": 2, "inCage": true, "cutSceneBool": true,
        "objective": "Spear 2 sharks",
        "player": {"position": [1, -2, 3], "rotation": [0, 90, 0]},
        "camera": {"position": [1, -1, 3], "rotation": [10, 90, 0]},
        "cage": {"position": [1, -2.5, 3], "rotation": [0, 0, 0]},
        "volume": {"center": [0, -5, 10], "size": [10, 4, 12]},
        "fish": [
            {"species": "shark", "count": 2, "hitPoints": 150},
            {"species": "eel", "count": 1, "hitPoints": 50.5}
        ]
    })");
}

// A file whose level 1 is good and level 2 is `level`.
scenes::LevelSet parseSecond(const json& level) {
    // The good level goes first so that tests can see whether a bad neighbour disturbs it. `level`
    // lands at index 1 of the set, but messages count levels from 1 and call it level 2. Dumping
    // to text sends the edited JSON through the real parser.
    json file{{"levels", json::array({goodLevel(), level})}};
    return scenes::parseLevels(file.dump(), "levels.json");
}

TEST(LevelData, GoodLevelIsReadFieldByField) {
    scenes::LevelSet set = parseSecond(goodLevel());
    ASSERT_EQ(set.errors, std::vector<std::string>{});
    // This stops the test before levels[1] is indexed and dereferenced below.
    ASSERT_EQ(set.levels.size(), 2u);
    const scenes::LevelData& d = *set.levels[1];
    EXPECT_EQ(d.type, LevelType::Shark);
    EXPECT_EQ(d.species, KillFishType::shark);
    EXPECT_TRUE(d.strict);
    EXPECT_EQ(d.totalTime, 90);
    EXPECT_EQ(d.totalFish, 2);
    EXPECT_TRUE(d.inCage);
    EXPECT_TRUE(d.cutScene);
    EXPECT_EQ(d.objective, "Spear 2 sharks");
    EXPECT_EQ(d.player.position, (rh::Vec3{1, -2, 3}));
    EXPECT_EQ(d.camera.rotation, (rh::Vec3{10, 90, 0}));
    EXPECT_EQ(d.cage.position, (rh::Vec3{1, -2.5f, 3}));
    EXPECT_EQ(d.volumeCenter, (rh::Vec3{0, -5, 10}));
    EXPECT_EQ(d.volumeSize, (rh::Vec3{10, 4, 12}));
    ASSERT_EQ(d.fish.size(), 2u);
    EXPECT_EQ(d.fish[1].species, KitFishType::eel);
    EXPECT_EQ(d.fish[1].count, 1);
    // 50.5 has an exact binary form, so plain equality is enough. Keep to such values when
    // changing the sample, or compare with a tolerance.
    EXPECT_EQ(d.fish[1].hitPoints, 50.5f);
    // The 2 sharks count and the eel does not, so the answer is 2 although the list holds 3 fish.
    EXPECT_EQ(d.countingFish(), 2);
}

// `change` edits a fresh good level in place. `errors` is the complete list expected, in order, so
// a surplus message fails the case just as a missing one does.
struct BadCase {
    const char* what;
    std::function<void(json&)> change;
    std::vector<std::string> errors;
};

TEST(LevelData, BadFieldsAreRejectedWithFileLevelAndField) {
    // The last case cuts the final two characters, colon and space, off this prefix because its
    // message names no field. Changing how the prefix ends means changing that case too.
    const std::string L = "levels.json: level 2: ";
    const std::vector<BadCase> cases = {
        {"missing field", [](json& j) { j.erase("total_Time"); }, {L + "total_Time: missing"}},
        {"missing nested field",
         [](json& j) { j["player"].erase("rotation"); },
         {L + "player.rotation: missing"}},
        {"missing fish field",
         [](json& j) { j["fish"][1].erase("hitPoints"); },
         {L + "fish[1].hitPoints: missing"}},
        {"unknown level species",
         [](json& j) { j["species"] = "whale"; },
         {L + "species: unknown species \"whale\""}},
        {"unknown fish species",
         [](json& j) { j["fish"][0]["species"] = "octopus"; },
         {L + "fish[0].species: unknown species \"octopus\""}},
        // A fish is always one species; "mix" names only a level's target.
        {"mix as a fish",
         [](json& j) { j["fish"][1]["species"] = "mix"; },
         {L + "fish[1].species: unknown species \"mix\""}},
        {"species case",
         [](json& j) { j["species"] = "Shark"; },
         {L + "species: unknown species \"Shark\""}},
        {"unknown type",
         [](json& j) { j["type"] = "Cave"; },
         {L + "type: unknown level type \"Cave\""}},
        {"negative fish count",
         [](json& j) { j["fish"][1]["count"] = -3; },
         {L + "fish[1].count: must not be negative (got -3)"}},
        {"negative kill target",
         [](json& j) { j["total_Fish"] = -1; },
         {L + "total_Fish: must be at least 1 (got -1)"}},
        {"zero time",
         [](json& j) { j["total_Time"] = 0; },
         {L + "total_Time: must be at least 1 (got 0)"}},
        {"zero hit points",
         [](json& j) { j["fish"][0]["hitPoints"] = 0; },
         {L + "fish[0].hitPoints: must be above 0 (got 0)"}},
        {"fractional count",
         [](json& j) { j["fish"][0]["count"] = 1.5; },
         {L + "fish[0].count: must be a whole number"}},
        {"text for a number",
         [](json& j) { j["total_Time"] = "90"; },
         {L + "total_Time: must be a whole number"}},
        {"huge number",
         [](json& j) { j["total_Time"] = 5000000000LL; },
         {L + "total_Time: is out of range"}},
        {"count past the level's limit",
         [](json& j) { j["fish"][0]["count"] = 2147483647; },
         {L + "fish[0].count: must be at most 500 (got 2147483647)"}},
        {"counts that together pass the limit",
         [](json& j) {
             // Each count is under 500 by itself, so only the sum, 300 + 300 = 600, can be
             // refused. The message therefore names the whole list and not one entry.
             j["fish"][0]["count"] = 300;
             j["fish"][1]["count"] = 300;
         },
         {L + "fish: 600 fish in all, at most 500 in a level"}},
        {"counts whose sum passes INT_MAX",
         [](json& j) {
             // The new list is all sharks, each entry within the limit of 500, so neither a single
             // count nor the kill target of 2 draws a message of its own.
             j["fish"] = json::array();
             for (int i = 0; i < 6; ++i)
                 j["fish"].push_back({{"species", "shark"}, {"count", 500}, {"hitPoints", 1}});
             // With the first entry lowered, the total is 400 + 5 * 500 = 2900, the number the
             // message must show.
             j["fish"][0]["count"] = 400;
         },
         {L + "fish: 2900 fish in all, at most 500 in a level"}},
        {"hit points past a float",
         [](json& j) { j["fish"][0]["hitPoints"] = 1e300; },
         {L + "fish[0].hitPoints: is out of range"}},
        {"position past a float",
         [](json& j) { j["player"]["position"] = {0, -1e300, 0}; },
         {L + "player.position: is out of range"}},
        {"number for a flag",
         [](json& j) { j["strict"] = 1; },
         {L + "strict: must be true or false"}},
        {"number for text", [](json& j) { j["objective"] = 3; }, {L + "objective: must be text"}},
        {"short vector",
         [](json& j) {
             // A brace list of plain numbers becomes a JSON array, so the type is right and only
             // the length is wrong.
             j["cage"]["position"] = {1, 2};
         },
         {L + "cage.position: must be an array of 3 numbers"}},
        {"flat volume",
         [](json& j) {
             // One zero axis is enough for refusal, even with the other two positive.
             j["volume"]["size"] = {10, 0, 12};
         },
         {L + "volume.size: must be above 0 on every axis"}},
        {"pose not an object",
         [](json& j) {
             // Only the pose itself is reported. Its position and rotation must not be listed as
             // missing as well.
             j["camera"] = json::array({1, 2, 3});
         },
         {L + "camera: must be an object"}},
        {"fish not a list",
         [](json& j) { j["fish"] = json::object(); },
         {L + "fish: must be an array"}},
        {"misspelt field",
         [](json& j) { j["cutscenebool"] = true; },
         {L + "cutscenebool: unknown field"}},
        {"too few fish that count",
         [](json& j) { j["total_Fish"] = 3; },
         {L + "total_Fish: 3 to kill but only 2 of the listed fish count"}},
        {"strict mix",
         [](json& j) { j["species"] = "mix"; },
         {L + "strict: a mix level has no wrong species to be strict about"}},
        {"cut scene outside the cage",
         [](json& j) { j["inCage"] = false; },
         {L + "cutSceneBool: the cage cut scene needs inCage"}},
        {"several mistakes at once",
         [](json& j) {
             // Both mistakes must come back from a single read, in this order. The negative shark
             // count must not add a third message about the target of 2 being out of reach.
             j.erase("objective");
             j["fish"][0]["count"] = -1;
         },
         {L + "objective: missing", L + "fish[0].count: must not be negative (got -1)"}},
        {"not an object",
         [](json& j) { j = 7; },
         {L.substr(0, L.size() - 2) + ": must be an object"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case keeps one case's edit from leaking into the next.
        json level = goodLevel();
        c.change(level);
        scenes::LevelSet set = parseSecond(level);
        EXPECT_EQ(set.errors, c.errors);
        // A rejected level keeps its place as an empty slot instead of being dropped, so later
        // levels keep their numbers. The size stays 2 while validCount falls to 1.
        ASSERT_EQ(set.levels.size(), 2u);
        EXPECT_TRUE(set.levels[0].has_value());
        EXPECT_FALSE(set.levels[1].has_value());
        EXPECT_EQ(set.validCount(), 1);
    }
}

TEST(LevelData, UnusableFilesAreOneMessage) {
    const struct {
        const char* text;
        std::string error;
    } cases[] = {
        {"{\n  \"levels\": [\n    {,", "levels.json: not valid JSON at line 3, column 6"},
        {"", "levels.json: not valid JSON at line 1, column 1"},
        {"[1, 2]", "levels.json: must hold an object with a levels array"},
        {"{\"level\": []}", "levels.json: levels: missing"},
        {"{\"levels\": []}", "levels.json: levels: must be an array of at least one level"},
        {"{\"levels\": {}}", "levels.json: levels: must be an array of at least one level"},
        // Numbers JSON can write but no double can hold name where they are.
        {"{\"levels\":[1e999]}", "levels.json: level 1: is out of range (1e999)"},
        {"{\"levels\":[{\"type\":\"Shark\",\"fish\":[{\"count\":1},{\"count\":-1e400}]}]}",
         "levels.json: level 1: fish[1].count: is out of range (-1e400)"},
        {"{\"scale\":1e999,\"levels\":[]}", "levels.json: scale: is out of range (1e999)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        scenes::LevelSet set = scenes::parseLevels(c.text, "levels.json");
        EXPECT_EQ(set.errors, std::vector<std::string>{c.error});
        // Unlike a bad level, a bad file leaves no slots at all. That holds even for the number
        // too large for a double, whose message names level 1.
        EXPECT_TRUE(set.levels.empty());
    }
    // An unreadable file is also reported as a message in the set, under the full path that was
    // passed in.
    scenes::LevelSet missing = scenes::loadLevels("/nonexistent/levels.json");
    EXPECT_EQ(missing.errors, std::vector<std::string>{"/nonexistent/levels.json: cannot be read"});
}

// The shipped eight levels teach and then test: one of each kind, more fish and less time as
// they go, and every kill target reachable with the fish the level holds.
TEST(LevelData, ShippedLevelsTeachThenTest) {
    const char* source = std::getenv("RH_SOURCE_DIR");
    // With RH_SOURCE_DIR set, the test reads the source tree's own file; otherwise it takes
    // whatever the normal lookup finds. That lookup gives an empty string when it finds nothing,
    // hence the check that follows.
    const std::string path =
        source ? std::string(source) + "/data/levels.json" : scenes::findDataFile("levels.json");
    ASSERT_FALSE(path.empty());
    scenes::LevelSet set = scenes::loadLevels(path);
    ASSERT_EQ(set.errors, std::vector<std::string>{});
    ASSERT_EQ(set.levels.size(), 8u);
    // The code below dereferences levels by fixed index, up to 7, so all eight must be valid
    // before going on.
    ASSERT_EQ(set.validCount(), 8);

    const scenes::LevelData& first = *set.levels[0];
    EXPECT_EQ(first.species, KillFishType::mix);
    EXPECT_FALSE(first.strict || first.inCage || first.cutScene);
    int strict = 0, island = 0, cage = 0, cut = 0, species = 0;
    for (size_t i = 0; i < set.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const scenes::LevelData& d = *set.levels[i];
        strict += d.strict;
        island += d.type == LevelType::Island;
        // A caged level with a cut scene is counted under `cut` alone, so the shipped set needs at
        // least one caged level without a cut scene as well as one with it.
        cage += d.inCage && !d.cutScene;
        cut += d.cutScene;
        species += d.species != KillFishType::mix;
        EXPECT_GE(d.countingFish(), d.totalFish);
        // The first level has no predecessor, and i - 1 would wrap around at 0. From there on the
        // target may repeat from one level to the next, but the time must drop at every step.
        if (i > 0) {
            EXPECT_GE(d.totalFish, set.levels[i - 1]->totalFish);
            EXPECT_LT(d.totalTime, set.levels[i - 1]->totalTime);
        }
    }
    EXPECT_GE(strict, 2);
    EXPECT_GE(island, 1);
    EXPECT_GE(cage, 1);
    EXPECT_GE(cut, 1);
    EXPECT_GE(species, 5);
    // The step check alone would accept the same target in all eight levels; this asks for real
    // growth from first to last.
    EXPECT_GT(set.levels[7]->totalFish, first.totalFish);
    // The first strict level comes after the player has learnt species hunting.
    EXPECT_FALSE(set.levels[1]->strict);
}

TEST(LevelData, DataFolderFromTheEnvironmentComesFirst) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "rh_level_data_env";
    fs::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the file is on disk
    // before the lookup runs.
    std::ofstream(dir / "levels.json") << "{}";
    const char* old = std::getenv("REEFHUNT_DATA");
    // The value is copied because the setenv below may invalidate the text getenv points to. After
    // that, `old` is only tested for null.
    const std::string saved = old ? old : "";
    setenv("REEFHUNT_DATA", dir.c_str(), 1);
    // The checks here do not stop the test on failure, so the variable is restored and the folder
    // removed either way. An ASSERT would skip that and leave later tests with the wrong data
    // folder.
    EXPECT_EQ(scenes::findDataFile("levels.json"), (dir / "levels.json").string());
    // A folder without the file falls through to the next place to look.
    EXPECT_EQ(scenes::findDataFile("no_such_file.json"), "");
    // Null means the variable was not set at all, which differs from set but empty, so the two are
    // restored differently.
    if (old)
        setenv("REEFHUNT_DATA", saved.c_str(), 1);
    else
        unsetenv("REEFHUNT_DATA");
    fs::remove_all(dir);
}

}  // namespace
