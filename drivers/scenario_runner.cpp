/*
 * Turns scenario text into a result and, for a list of files, an exit code. Each script gets a
 * ScenarioSession of its own, and with it a newly launched game, so nothing in memory passes from
 * one to the next. Saved data is separate too, in a temporary folder removed afterwards, unless
 * the caller names a folder, which all the files then share. The session uses splitScenarioLine
 * from here to cut up its lines.
 */
#include "drivers/scenario_runner.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "drivers/scenario_session.h"

namespace drivers {

// Quotes matter only at the start of a word: `a"b c"` gives `a"b` and `c"`, while `"b c"` is one
// word and `""` an empty one. On failure, `words` still holds those read so far.
bool splitScenarioLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "bad escape in a quoted word (only \\\" and \\\\)";
                        return false;
                    }
                    c = line[i++];
                }
                w.push_back(c);
            }
            if (!closed) {
                error = "unterminated quoted word";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.push_back(line[i++]);
        }
        words.push_back(std::move(w));
    }
    return true;
}

ScenarioResult runScenario(const GameLauncher& launch, const std::string& name, const std::string& text,
                           const std::string& dataDir, std::ostream& out, bool window) {
    namespace fs = std::filesystem;
    std::string dir = dataDir;
    bool fresh = dir.empty();
    if (fresh) {
        std::string tmpl = (fs::temp_directory_path() / "reefhunt-scenario-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in
        // a zero, not the string itself.
        if (!mkdtemp(buf.data())) {
            out << name << ": cannot create a data folder\n";
            return {0, 0, true};
        }
        dir = buf.data();
    }
    ScenarioResult r;
    {
        // The inner block destroys the session, and the game with it, before the folder is removed
        // below.
        ScenarioSession session(name, dir, out, window, launch);
        r = session.run(text);
    }
    if (fresh) {
        std::error_code ec;
        // With an error code, a failed removal does not throw and the result is still returned.
        fs::remove_all(dir, ec);
    }
    return r;
}

int runScenarioFiles(const GameLauncher& launch, const std::vector<std::string>& files, const std::string& dataDir,
                     std::ostream& out, bool window) {
    ScenarioResult total;
    for (const auto& f : files) {
        std::ifstream in(f);
        // An unreadable file makes the whole run fail, but the files after it still run.
        if (!in) {
            out << f << ": cannot read the file\n";
            total.scriptError = true;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        ScenarioResult r = runScenario(launch, f, text.str(), dataDir, out, window);
        total.passed += r.passed;
        total.failed += r.failed;
        total.scriptError = total.scriptError || r.scriptError;
    }
    out << total.passed << " passed, " << total.failed << " failed\n";
    return (total.failed > 0 || total.scriptError) ? 1 : 0;
}

}  // namespace drivers
