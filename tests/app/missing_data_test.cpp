// The game binary without its data: a copy of reefhunt in a folder of its own, far from the
// repository's data/, run there as a player would. It must stop before building a scene, with
// one line naming what is missing and every folder it looked in, and exit code 2.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class MissingData : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string tmpl = (fs::temp_directory_path() / "reefhunt-no-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // The binary's own folder and every one above it are searched for data/, so the copy
        // must live outside the repository.
        fs::copy_file(RH_REEFHUNT_BIN, dir_ / "reefhunt");
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs the copy in its folder, with REEFHUNT_DATA set to `data` (unset when null) and no
    // display, so every mode runs headless.
    static Outcome run(const std::vector<std::string>& args, const char* data = nullptr) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("REEFHUNT_DATA=", 0) != 0 && v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0)
                env.push_back(v);
        }
        if (data) env.push_back(std::string("REEFHUNT_DATA=") + data);
        const std::string exe = (dir_ / "reefhunt").string();
        std::vector<char*> argv{const_cast<char*>(exe.c_str())}, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string outPath = (dir_ / "out.txt").string(), errPath = (dir_ / "err.txt").string();
        const pid_t child = fork();
        if (child == 0) {
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || err < 0 || chdir(dir_.c_str()) != 0) _exit(126);
            dup2(out, 1);
            dup2(err, 2);
            execve(exe.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        Outcome o;
        int status = 0;
        // A game that found no data used to play on (the campaign for ever): bound the wait, generously.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        pid_t done = 0;
        while (child > 0 && (done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (child > 0 && done == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        } else if (done == child && WIFEXITED(status)) {
            o.exitCode = WEXITSTATUS(status);
        }
        o.out = readFile(outPath);
        o.err = readFile(errPath);
        if (done == 0) o.err += "[still running after 120 s]";
        return o;
    }

    // The data/ folders the copy looks in: beside it and in every folder above it (the working
    // directory is its own folder). Empty when one of them holds the game's data after all.
    static std::string searchedFolders() {
        std::string list;
        for (fs::path p = dir_; !p.empty() && p != p.root_path(); p = p.parent_path()) {
            if (fs::exists(p / "data" / "levels.json")) return {};
            list += (list.empty() ? "" : ", ") + (p / "data").string();
        }
        return list;
    }

    static fs::path dir_;
};

fs::path MissingData::dir_;

TEST_F(MissingData, EveryModeStopsWithOneLineAndExitCode2) {
    const std::string folders = searchedFolders();
    if (folders.empty()) GTEST_SKIP() << "a folder above " << dir_ << " holds data/levels.json";
    const std::string line = "reefhunt: missing game data: levels.json, input_settings.txt; looked in " + folders +
                             " (REEFHUNT_DATA is not set)\n";
    std::ofstream(dir_ / "one.scn") << "start\nexpect scene MainMenu\n";
    const std::vector<std::vector<std::string>> modes = {
        {"--frames", "1"},
        {"--headless", "--frames", "1"},
        {"--autoplay", "--headless"},
        {"--campaign", "--data-dir", (dir_ / "campaign").string()},
        {"scenario", "one.scn"},
    };
    for (const auto& args : modes) {
        SCOPED_TRACE(args[0]);
        const Outcome o = run(args);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_EQ(o.err, line);
        EXPECT_EQ(o.out, "") << "a scene was built";
    }
    EXPECT_FALSE(fs::exists(dir_ / "campaign")) << "the campaign opened its store before the check";
}

TEST_F(MissingData, TheLineNamesReefhuntDataAndOnlyTheMissingFiles) {
    const std::string folders = searchedFolders();
    if (folders.empty()) GTEST_SKIP() << "a folder above " << dir_ << " holds data/levels.json";
    const char* source = std::getenv("RH_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path partial = dir_ / "partial";
    fs::create_directories(partial);
    fs::copy_file(fs::path(source) / "data" / "levels.json", partial / "levels.json", fs::copy_options::overwrite_existing);

    const Outcome o = run({"--headless", "--frames", "1"}, partial.c_str());
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.err, "reefhunt: missing game data: input_settings.txt; looked in " + partial.string() +
                         " ($REEFHUNT_DATA), " + folders + "\n");

    // With the data where REEFHUNT_DATA says, the same copy plays.
    const Outcome played =
        run({"--headless", "--frames", "1", "--data-dir", (dir_ / "save").string()}, (fs::path(source) / "data").c_str());
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.err.find("missing game data"), std::string::npos) << played.err;
}

}  // namespace
