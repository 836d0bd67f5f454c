/*
 * Turns the text of a levels file into a LevelSet: one slot per level, plus readable lines for
 * what is wrong. loadLevels reads the bytes and hands them to parseLevels, which parses the JSON,
 * checks its outer shape and runs checkLevel on each array element. checkLevel reports through one
 * LevelChecker, whose failure flag decides whether the level is kept or its slot left empty.
 * Checking goes on after a mistake, so one run can list many problems, and checks that compare
 * fields wait until nothing has failed. Parse failures take another path: syntax errors become a
 * line and column, while numbers too large for a double need a second pass with NumberLocator.
 */
#include "scenes/level_data.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/data_files.h"

namespace scenes {

namespace {

using nlohmann::json;

// A double past the float range has no float to become.
bool fitsFloat(const json& v) {
    // Integers pass through here too, since get<double>() converts any JSON number.
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// Collects the problems of one level, each naming the file, the level and the field.
class LevelChecker {
public:
    // The prefix is built once per level. The error list is held by reference and shared by all
    // levels of the file, so it must outlive the checker.
    LevelChecker(const std::string& file, int number, std::vector<std::string>& errors)
        : prefix_(file + ": level " + std::to_string(number) + ": "), errors_(errors) {}

    // Once set, the flag stays set for the life of the checker; checkLevel makes a new one per
    // level, so one bad level does not reject the next.
    bool failed() const { return failed_; }

    // For file "levels.json", level 3 and field "volume.size", a missing value gives "levels.json:
    // level 3: volume.size: missing".
    void fail(const std::string& field, const std::string& problem) {
        errors_.push_back(prefix_ + field + ": " + problem);
        failed_ = true;
    }

    // The value under `key`, or nullptr (and a "missing" error) when there is none.
    const json* need(const json& obj, const std::string& key, const std::string& field) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            fail(field, "missing");
            return nullptr;
        }
        // Points into the parsed document, so it holds only while that document lives unchanged.
        return &*it;
    }

    // Like the other readers here, it writes `out` only on success, so a failed read leaves the
    // caller's default in place. The key serves as the field name as well, which suits top-level
    // fields.
    bool boolean(const json& obj, const std::string& key, bool& out) {
        const json* v = need(obj, key, key);
        if (!v) return false;
        if (!v->is_boolean()) {
            fail(key, "must be true or false");
            return false;
        }
        out = v->get<bool>();
        return true;
    }

    bool whole(const json& obj, const std::string& key, const std::string& field, int& out) {
        const json* v = need(obj, key, field);
        if (!v) return false;
        // The test is on how the number is written: 3.0 parses as a floating-point value and is
        // refused although it has no fraction.
        if (!v->is_number_integer()) {
            fail(field, "must be a whole number");
            return false;
        }
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // is compared in its own type. Read as int64_t, 18446744073709551615 would turn into -1
        // and pass; compared as uint64_t it is refused, as is 3000000000, which is above the int
        // limit of 2147483647.
        if (v->is_number_unsigned() ? v->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                    : (v->get<int64_t>() < std::numeric_limits<int>::min() ||
                                       v->get<int64_t>() > std::numeric_limits<int>::max())) {
            fail(field, "is out of range");
            return false;
        }
        out = static_cast<int>(v->get<int64_t>());
        return true;
    }

    // Whole numbers are accepted as well: 5 and 5.0 both give 5.0f.
    bool number(const json& obj, const std::string& key, const std::string& field, float& out) {
        const json* v = need(obj, key, field);
        if (!v) return false;
        if (!v->is_number()) {
            fail(field, "must be a number");
            return false;
        }
        if (!fitsFloat(*v)) {
            fail(field, "is out of range");
            return false;
        }
        out = v->get<float>();
        return true;
    }

    bool text(const json& obj, const std::string& key, std::string& out) {
        const json* v = need(obj, key, key);
        if (!v) return false;
        if (!v->is_string()) {
            fail(key, "must be text");
            return false;
        }
        out = v->get<std::string>();
        return true;
    }

    bool vec3(const json& obj, const std::string& key, const std::string& field, rh::Vec3& out) {
        const json* v = need(obj, key, field);
        if (!v) return false;
        // The size test must stay ahead of the indexing: on a const array, reading an element past
        // the end is undefined rather than an error. The || stops before that happens.
        if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            !(*v)[2].is_number()) {
            fail(field, "must be an array of 3 numbers");
            return false;
        }
        if (!fitsFloat((*v)[0]) || !fitsFloat((*v)[1]) || !fitsFloat((*v)[2])) {
            fail(field, "is out of range");
            return false;
        }
        out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
        return true;
    }

    const json* object(const json& obj, const std::string& key, const std::string& field) {
        const json* v = need(obj, key, field);
        if (!v) return nullptr;
        if (!v->is_object()) {
            fail(field, "must be an object");
            return nullptr;
        }
        return v;
    }

    // Returns nothing, because callers learn of trouble through failed(). Both vectors are read
    // even if the first is bad, so each gets its own message.
    void pose(const json& obj, const std::string& key, PoseData& out) {
        const json* p = object(obj, key, key);
        if (!p) return;
        vec3(*p, "position", key + ".position", out.position);
        vec3(*p, "rotation", key + ".rotation", out.rotation);
        unknownKeys(*p, {"position", "rotation"}, key + ".");
    }

    // Makes a misspelt key an error instead of a silently ignored one: "hitpoints" in the third
    // fish is reported as "fish[2].hitpoints". `obj` must already be known to be an object, since
    // it.key() throws for other kinds of value.
    void unknownKeys(const json& obj, std::initializer_list<const char*> known,
                     const std::string& path) {
        std::set<std::string> names(known.begin(), known.end());
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (!names.count(it.key())) fail(path + it.key(), "unknown field");
    }

private:
    std::string prefix_;
    std::vector<std::string>& errors_;
    bool failed_ = false;
};

std::optional<LevelData> checkLevel(const json& j, const std::string& file, int number,
                                    std::vector<std::string>& errors) {
    LevelChecker c(file, number, errors);
    if (!j.is_object()) {
        // Written directly because there is no field to name; fail() would leave an empty one
        // between two colons. No other check can run on a value that is not an object.
        errors.push_back(file + ": level " + std::to_string(number) + ": must be an object");
        return std::nullopt;
    }
    LevelData d;
    // Shared by type and species. Each lookup runs only after its own text() succeeded, so a
    // leftover word is never looked up.
    std::string name;
    if (c.text(j, "type", name)) {
        if (auto t = enumFromName<LevelType>(name))
            d.type = *t;
        else
            c.fail("type", "unknown level type \"" + name + "\"");
    }
    if (c.text(j, "species", name)) {
        if (auto s = enumFromName<KillFishType>(name))
            d.species = *s;
        else
            c.fail("species", "unknown species \"" + name + "\"");
    }
    c.boolean(j, "strict", d.strict);
    // The range test runs only after a successful read; otherwise a missing value would also be
    // reported as 0, its default.
    if (c.whole(j, "total_Time", "total_Time", d.totalTime) && d.totalTime < 1)
        c.fail("total_Time", "must be at least 1 (got " + std::to_string(d.totalTime) + ")");
    // Remembers whether the target is usable, for the comparison with the fish list further down.
    bool haveTarget = c.whole(j, "total_Fish", "total_Fish", d.totalFish);
    if (haveTarget && d.totalFish < 1) {
        c.fail("total_Fish", "must be at least 1 (got " + std::to_string(d.totalFish) + ")");
        haveTarget = false;
    }
    c.boolean(j, "inCage", d.inCage);
    c.boolean(j, "cutSceneBool", d.cutScene);
    c.text(j, "objective", d.objective);
    c.pose(j, "player", d.player);
    c.pose(j, "camera", d.camera);
    c.pose(j, "cage", d.cage);
    if (const json* vol = c.object(j, "volume", "volume")) {
        c.vec3(*vol, "center", "volume.center", d.volumeCenter);
        if (c.vec3(*vol, "size", "volume.size", d.volumeSize) &&
            !(d.volumeSize.x > 0 && d.volumeSize.y > 0 && d.volumeSize.z > 0))
            c.fail("volume.size", "must be above 0 on every axis");
        c.unknownKeys(*vol, {"center", "size"}, "volume.");
    }

    // Stays true only if the list is an array, each entry is sound and the total is within the
    // limit. Otherwise the count of matching fish would be too low and blame total_Fish for a
    // mistake in the list.
    bool fishListed = false;
    if (const json* fish = c.need(j, "fish", "fish")) {
        if (!fish->is_array()) {
            c.fail("fish", "must be an array");
        } else {
            fishListed = true;
            for (size_t i = 0; i < fish->size(); ++i) {
                const std::string at = "fish[" + std::to_string(i) + "]";
                const json& f = (*fish)[i];
                if (!f.is_object()) {
                    c.fail(at, "must be an object");
                    fishListed = false;
                    continue;
                }
                FishData fd;
                // Tracks this entry alone. All three fields are examined even after one fails, and
                // the entry joins the level only if none did.
                bool ok = true;
                // Uses need() rather than text(), which would report plain "species" without
                // saying which fish.
                const json* sp = c.need(f, "species", at + ".species");
                if (!sp) {
                    ok = false;
                } else if (!sp->is_string()) {
                    c.fail(at + ".species", "must be text");
                    ok = false;
                } else if (auto s = enumFromName<KitFishType>(sp->get<std::string>())) {
                    fd.species = *s;
                } else {
                    c.fail(at + ".species", "unknown species \"" + sp->get<std::string>() + "\"");
                    ok = false;
                }
                if (!c.whole(f, "count", at + ".count", fd.count)) {
                    ok = false;
                } else if (fd.count < 0) {
                    // Zero is allowed: such an entry simply adds no fish.
                    c.fail(at + ".count",
                           "must not be negative (got " + std::to_string(fd.count) + ")");
                    ok = false;
                } else if (fd.count > kMaxFishPerLevel) {
                    c.fail(at + ".count", "must be at most " + std::to_string(kMaxFishPerLevel) +
                                              " (got " + std::to_string(fd.count) + ")");
                    ok = false;
                }
                if (!c.number(f, "hitPoints", at + ".hitPoints", fd.hitPoints)) {
                    ok = false;
                } else if (!(fd.hitPoints > 0)) {
                    // A stream prints 0 as "0" and -2.5 as "-2.5", where std::to_string would pad
                    // them to six decimals.
                    std::ostringstream v;
                    v << fd.hitPoints;
                    c.fail(at + ".hitPoints", "must be above 0 (got " + v.str() + ")");
                    ok = false;
                }
                c.unknownKeys(f, {"species", "count", "hitPoints"}, at + ".");
                if (ok)
                    d.fish.push_back(fd);
                else
                    fishListed = false;
            }
            // Each count is bounded, so the sum fits; it is the scene that could not hold them.
            long long all = 0;
            for (const FishData& f : d.fish) all += f.count;
            // The limit on each entry is not enough: two entries of 300 both pass it, yet make 600
            // against a limit of 500.
            if (all > kMaxFishPerLevel) {
                c.fail("fish", std::to_string(all) + " fish in all, at most " +
                                   std::to_string(kMaxFishPerLevel) + " in a level");
                fishListed = false;
            }
        }
    }

    // This list has to grow with each new level field read above, or files that use the field are
    // rejected.
    c.unknownKeys(j,
                  {"type", "species", "strict", "total_Time", "total_Fish", "inCage",
                   "cutSceneBool", "objective", "player", "camera", "cage", "volume", "fish"},
                  "");

    // Cross-field checks only once the fields they compare are sound, so one mistake gives one
    // message.
    if (haveTarget && fishListed && j.contains("species") && !c.failed() &&
        d.countingFish() < d.totalFish)
        c.fail("total_Fish", std::to_string(d.totalFish) + " to kill but only " +
                                 std::to_string(d.countingFish()) + " of the listed fish count");
    // The failed() guard matters here: a rejected species leaves d.species at its default, mix,
    // which would draw a second, false complaint about strict.
    if (!c.failed() && d.strict && d.species == KillFishType::mix)
        c.fail("strict", "a mix level has no wrong species to be strict about");
    if (!c.failed() && d.cutScene && !d.inCage)
        c.fail("cutSceneBool", "the cage cut scene needs inCage");

    // One failure rejects the whole level, so callers never receive one that is half filled with
    // defaults.
    if (c.failed()) return std::nullopt;
    return d;
}

// Reads the text again only to say where a number no double can hold sits: the parser reports
// such a number without a place, and the file's author needs the level and the field.
class NumberLocator : public nlohmann::json_sax<json> {
public:
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        // Counts this object as an element of the enclosing array. It must come before the push,
        // while the top frame is still the parent.
        value();
        frames_.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& k) override {
        // The name stays until the next key, so when parsing stops it is the member being read.
        frames_.back().key = k;
        return true;
    }
    bool end_object() override {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        value();
        frames_.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override {
        frames_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception&) override {
        token_ = token;
        // Copies the stack of open containers, outermost first, as the place of the failure.
        // Returning false then ends the parse.
        failedAt_ = frames_;
        return false;
    }

    // "level <N>: <field>: " or "<field>: " for where the bad number was, and the number.
    std::string message() const {
        std::string where, field;
        size_t from = 0;
        // The bad number itself was never begun, so the innermost array's count is its index;
        // an outer array's count includes the element that holds it.
        auto index = [&](size_t i) { return failedAt_[i].index - (i + 1 == failedAt_.size() ? 0 : 1); };
        // For {"levels":[{},{"volume":{"center":[0,1e999,0]}}]} two levels were begun, so index(1)
        // is 2 - 1 = 1 and the text says level 2. The innermost array has begun one element, so
        // its index is 1. The result is "level 2: volume.center[1]: is out of range (1e999)".
        if (failedAt_.size() >= 2 && !failedAt_[0].array && failedAt_[0].key == "levels" && failedAt_[1].array) {
            where = "level " + std::to_string(index(1) + 1) + ": ";
            from = 2;
        }
        for (size_t i = from; i < failedAt_.size(); ++i) {
            const Frame& f = failedAt_[i];
            if (f.array) field += "[" + std::to_string(index(i)) + "]";
            else field += (field.empty() ? "" : ".") + f.key;
        }
        // The path is empty when the number stands directly in the levels array, or is the whole
        // text; no colon is added then.
        if (!field.empty()) field += ": ";
        return where + field + "is out of range (" + token_ + ")";
    }

private:
    struct Frame {
        bool array;
        size_t index;  // in an array: the elements begun so far
        std::string key;
    };
    // Runs once for each value begun. Only arrays count, as object members are found by key;
    // returning true keeps the parser going.
    bool value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    std::vector<Frame> frames_;
    std::vector<Frame> failedAt_;
    std::string token_;
};

// 1-based line and column of a byte offset, for a parse error a person can find.
std::string whereInText(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Relies on KillFishType numbering each species one above its KitFishType value: a fish of value 2
// counts when the level asks for 3. Reordering or inserting in one enum without the other breaks
// the match without any compile error.
int LevelData::countingFish() const {
    int n = 0;
    for (const FishData& f : fish)
        if (species == KillFishType::mix ||
            static_cast<int>(f.species) + 1 == static_cast<int>(species))
            n += f.count;
    return n;
}

int LevelSet::validCount() const {
    int n = 0;
    for (const auto& l : levels) n += l.has_value();
    return n;
}

LevelSet parseLevels(const std::string& text, const std::string& fileName) {
    LevelSet set;
    json root;
    try {
        // Syntax errors arrive as parse_error and carry an offset. That handler must come first,
        // because json::exception is its base class and would catch it too.
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        set.errors.push_back(fileName + ": not valid JSON at " + whereInText(text, e.byte));
        return set;
    } catch (const json::exception&) {
        // The first parse gave no position, so the same text is read again with a handler that
        // keeps track of where it is.
        NumberLocator locator;
        json::sax_parse(text, &locator);
        set.errors.push_back(fileName + ": " + locator.message());
        return set;
    }
    if (!root.is_object()) {
        set.errors.push_back(fileName + ": must hold an object with a levels array");
        return set;
    }
    auto it = root.find("levels");
    if (it == root.end()) {
        set.errors.push_back(fileName + ": levels: missing");
        return set;
    }
    if (!it->is_array() || it->empty()) {
        set.errors.push_back(fileName + ": levels: must be an array of at least one level");
        return set;
    }
    // Rejected levels are pushed too, as empty entries, so levels[i] remains level i + 1 whatever
    // fails before it.
    for (size_t i = 0; i < it->size(); ++i)
        set.levels.push_back(checkLevel((*it)[i], fileName, static_cast<int>(i) + 1, set.errors));
    return set;
}

// Binary mode keeps the bytes as they are on disk, so the parser's offsets match the file. An
// empty file opens normally and then fails as invalid JSON.
LevelSet loadLevels(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LevelSet set;
        set.errors.push_back(path + ": cannot be read");
        return set;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseLevels(text.str(), path);
}

std::string findDataFile(const std::string& name) { return rh::searchDataFile(name).path; }

}  // namespace scenes
