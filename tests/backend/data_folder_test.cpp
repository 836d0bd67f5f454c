/*
 * Checks where the game's data folder is resolved to and how folders are created on disk.
 * Resolution is tested by changing environment variables, which belong to the whole process, so a
 * fixture puts them back. Creation is tested in fresh temporary folders by reading the permission
 * bits back, and each of those tests removes its folder at the end.
 */
#include "platform/core/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Tells an unset variable (nullopt) from one set to an empty string. The value is copied, because
// a later setenv or unsetenv may invalidate the pointer getenv returned.
std::optional<std::string> getEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// An empty optional removes the variable, while an empty string sets it to nothing; the cases
// below need both.
void setEnv(const char* name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

class DataFolderTest : public testing::Test {
protected:
    // Runs even after a failed assertion, so later tests see the original environment.
    ~DataFolderTest() override {
        setEnv("XDG_DATA_HOME", savedXdg_);
        setEnv("HOME", savedHome_);
    }

private:
    // Member initialisers run as the fixture is constructed, before the test body changes
    // anything.
    std::optional<std::string> savedXdg_ = getEnv("XDG_DATA_HOME");
    std::optional<std::string> savedHome_ = getEnv("HOME");
};

TEST_F(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
    using std::nullopt;
    struct Case {
        const char* name;
        std::string overrideDir;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    // An override is taken even when relative, but the two variables count only when absolute.
    // With xdg as "xdg" and home as "/home/kai", the result falls through to the folder under
    // home; with neither usable it is empty.
    const Case cases[] = {
        {"override wins", "/games/reef", "/xdg", "/home/kai", "/games/reef"},
        {"relative override kept as given", "saves", "/xdg", "/home/kai", "saves"},
        {"xdg", "", "/xdg", "/home/kai", "/xdg/reefhunt"},
        {"xdg with trailing slash", "", "/xdg/", "/home/kai", "/xdg/reefhunt"},
        {"relative xdg ignored", "", "xdg", "/home/kai", "/home/kai/.local/share/reefhunt"},
        {"empty xdg ignored", "", "", "/home/kai", "/home/kai/.local/share/reefhunt"},
        {"no xdg", "", nullopt, "/home/kai", "/home/kai/.local/share/reefhunt"},
        {"nothing known", "", nullopt, nullopt, ""},
        {"relative home ignored", "", nullopt, "kai", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are set or cleared in every round, so nothing carries over from the case
        // before.
        setEnv("XDG_DATA_HOME", c.xdg);
        setEnv("HOME", c.home);
        EXPECT_EQ(rh::resolveDataFolder(c.overrideDir), c.expected);
    }
}

TEST(EnsureDirectoryTest, CreatesPrivateFoldersAndLeavesExistingOnesAlone) {
    std::string base = (fs::temp_directory_path() / "rh-folder-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, which is why base is a mutable string.
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    // mkdtemp makes the folder 0700. Widening it to 0755 lets the checks below notice if an
    // existing folder were tightened.
    ASSERT_EQ(::chmod(base.c_str(), 0755), 0);
    // With no mask, the 0700 expected below has to come from the mode the code asks for, not from
    // the process settings.
    const mode_t oldMask = ::umask(0);

    // Gives -1 for a path that can't be read, which matches none of the expected modes.
    auto mode = [](const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    EXPECT_TRUE(rh::ensureDirectory(base + "/share/reefhunt/"));
    EXPECT_EQ(mode(base + "/share"), 0700);
    EXPECT_EQ(mode(base + "/share/reefhunt"), 0700);
    EXPECT_EQ(mode(base), 0755);

    EXPECT_TRUE(rh::ensureDirectory(base + "/share/reefhunt"));
    EXPECT_TRUE(rh::ensureDirectory(base));
    EXPECT_EQ(mode(base), 0755);

    // The temporary stream closes at the end of the statement, so the file exists before the next
    // line tries it as a folder.
    std::ofstream(base + "/file") << "x";
    EXPECT_FALSE(rh::ensureDirectory(base + "/file"));
    EXPECT_FALSE(rh::ensureDirectory(base + "/file/sub"));
    EXPECT_FALSE(rh::ensureDirectory(""));

    ::umask(oldMask);
    fs::remove_all(base);
}

TEST(EnsureDirectoryTest, TheDataFolderItselfIsMadePrivateEvenWhenItExists) {
    std::string base = (fs::temp_directory_path() / "rh-folder-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    ASSERT_EQ(::chmod(base.c_str(), 0755), 0);
    auto mode = [](const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    const std::string data = base + "/reefhunt";
    ASSERT_TRUE(fs::create_directory(data));
    // chmod isn't subject to the umask, so the folder really starts open to everyone.
    ASSERT_EQ(::chmod(data.c_str(), 0777), 0);
    EXPECT_TRUE(rh::ensureDataFolder(data));
    EXPECT_EQ(mode(data), 0700);
    EXPECT_EQ(mode(base), 0755);  // the parent is the player's own business

    // The folder between is missing as well, so the whole chain has to be created.
    EXPECT_TRUE(rh::ensureDataFolder(base + "/new/reefhunt"));
    EXPECT_EQ(mode(base + "/new/reefhunt"), 0700);
    std::ofstream(base + "/file") << "x";
    EXPECT_FALSE(rh::ensureDataFolder(base + "/file"));
    fs::remove_all(base);
}

}  // namespace
