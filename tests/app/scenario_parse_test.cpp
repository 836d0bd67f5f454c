/*
 * Checks two parsers that turn text into structured input: one splits a scenario line into words,
 * the other turns program arguments into options. Both report failure through their return value
 * and put the reason in error, whose wording is compared exactly where a user would read it.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "drivers/scenario_runner.h"

namespace {

struct SplitCase {
    std::string line;
    std::vector<std::string> words;
};

TEST(ScenarioLineTest, WordsAndQuotedStrings) {
    // Runs of blanks separate words and vanish at both ends. Inside quotes a backslash keeps the
    // next quote or backslash as a plain character, and an empty pair of quotes still counts as a
    // word. Two slashes do not start a comment, since object paths begin with them.
    const SplitCase cases[] = {
        {"frames 10", {"frames", "10"}},
        {"  expect   log  \"Hello world\"  ", {"expect", "log", "Hello world"}},
        {R"x(expect call "url.open(\"https://x\")")x", {"expect", "call", R"x(url.open("https://x"))x"}},
        {R"(pref string K "a\\b")", {"pref", "string", "K", R"(a\b)"}},
        {"tap //fish_Killed/#1", {"tap", "//fish_Killed/#1"}},
        {"expect text //T \"\"", {"expect", "text", "//T", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(drivers::splitScenarioLine(c.line, words, error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
}

TEST(ScenarioLineTest, BadQuotingIsAnError) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(drivers::splitScenarioLine("expect log \"open", words, error));
    EXPECT_EQ(error, "unterminated quoted word");
    // The raw string holds a backslash followed by the letter n, not a line break, and that escape
    // is refused.
    EXPECT_FALSE(drivers::splitScenarioLine(R"(expect log "a\nb")", words, error));
}

TEST(CommandLineTest, OptionsAndErrors) {
    std::string error;
    auto o = app::parseCommandLine({"--headless", "--autoplay", "--data-dir", "/tmp/x", "--seed", "7"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->seed.value(), 7u);
    auto s = app::parseCommandLine({"scenario", "a.scn", "b.scn"}, error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mode, app::Options::Mode::Scenario);
    EXPECT_EQ(s->scenarioFiles.size(), 2u);
    EXPECT_FALSE(s->window);
    auto w = app::parseCommandLine({"scenario", "--window", "a.scn"}, error);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->window);
    EXPECT_EQ(w->scenarioFiles, std::vector<std::string>{"a.scn"});
    // The same flag was accepted after "scenario" just above; without that word it is an unknown
    // option.
    EXPECT_FALSE(app::parseCommandLine({"--window"}, error));
    EXPECT_EQ(error, "unknown option \"--window\"");
    EXPECT_FALSE(app::parseCommandLine({"--seed", "x"}, error));
    EXPECT_EQ(error, "--seed needs a whole number, not \"x\"");
    EXPECT_FALSE(app::parseCommandLine({"--bogus"}, error));
    EXPECT_FALSE(app::parseCommandLine({"scenario"}, error));
    EXPECT_FALSE(app::parseCommandLine({"--data-dir"}, error));
    auto t = app::parseCommandLine({"--autoplay", "--test-clock", "--window-size", "480x270"}, error);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->testClock);
    EXPECT_EQ(t->windowWidth, 480);
    EXPECT_EQ(t->windowHeight, 270);
    // No arguments at all is a valid command line, so the result can be dereferenced, and the test
    // clock stays off unless asked for.
    EXPECT_FALSE(app::parseCommandLine({}, error)->testClock);
    // Each entry breaks one part of the form: a side missing, a third number, 20 below the minimum
    // of 64, a minus sign, or a capital X as separator.
    for (const char* bad : {"480", "480x", "x270", "480x270x2", "20x20", "-480x270", "480X270"}) {
        EXPECT_FALSE(app::parseCommandLine({"--window-size", bad}, error)) << bad;
        EXPECT_EQ(error, "--window-size needs WIDTHxHEIGHT between 64 and 16384, not \"" + std::string(bad) + "\"");
    }
}

}  // namespace
