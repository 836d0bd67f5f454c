// The scenario checks: what the game logged and asked of the device since the mark, what its
// objects show and hold, what it stored, and (in a window) what the picture shows.
#include <algorithm>
#include <cmath>

#include "drivers/scenario_session.h"
#include "platform/audio/audio_source.h"
#include "platform/core/number_text.h"
#include "platform/device/screen_service.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace drivers {

namespace {

// Counts whole lines only; a line that merely contains the text does not count.
int countEqual(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The pick ids of an object and everything under it: its renderers and interface items all carry
// their object's slot index plus one.
void collectPickIds(const rh::GameObject& o, std::vector<uint32_t>& ids) {
    ids.push_back(o.slotRef().index + 1);
    for (const auto& child : o.children()) collectPickIds(*child, ids);
}

}  // namespace

// Serves four checks: `contains` chooses between part of a line and a whole line, `present`
// whether finding it is right or wrong. A mismatch goes to `check` and the method still returns
// true; the return value tells whether the script line could be carried out, not whether the game
// passed. The other checks here keep to the same split.
bool ScenarioSession::logLine(Args a, bool contains, bool present) {
    const auto logs = engine().log().memory().since(logMark_);
    const bool found = contains ? anyContains(logs, a[0]) : countEqual(logs, a[0]) > 0;
    check(found == present, tail(logs));
    return true;
}

// Repeated lines count each time, and 0 is a valid expectation.
bool ScenarioSession::expectLogCount(Args a) {
    int n = 0;
    if (!parseInt(a[1], n)) return usage();
    const int got = countEqual(engine().log().memory().since(logMark_), a[0]);
    check(got == n, std::to_string(got));
    return true;
}

bool ScenarioSession::traceLine(Args a, bool present) {
    const auto calls = engine().trace().memory().since(traceMark_);
    check((countEqual(calls, a[0]) > 0) == present, tail(calls));
    return true;
}

// Counts the calls that begin with the text, so arguments may be left out. Unlike `traceLine`,
// which compares whole lines, a short text also counts longer call names that start with it.
bool ScenarioSession::expectCallCount(Args a) {
    int n = 0;
    if (!parseInt(a[1], n)) return usage();
    const auto calls = engine().trace().memory().since(traceMark_);
    const int got = static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& l) { return l.rfind(a[0], 0) == 0; }));
    check(got == n, std::to_string(got));
    return true;
}

// Tests the object together with its parents: an object switched on under a hidden parent is not
// active.
bool ScenarioSession::expectActive(Args a) {
    bool want = false;
    if (!parseBool(a[1], want)) return usage();
    rh::GameObject* o = checkedObject(a[0]);
    if (!o) return true;
    const bool got = o->activeInHierarchy();
    check(got == want, got ? "true" : "false");
    return true;
}

// Reads the control's own flag, the button's before the slider's if an object has both. An object
// with neither is an error in the script, not a failed check.
bool ScenarioSession::expectInteractable(Args a) {
    bool want = false;
    if (!parseBool(a[1], want)) return usage();
    rh::GameObject* o = checkedObject(a[0]);
    if (!o) return true;
    bool got;
    if (auto* b = o->getComponent<rh::Button>()) got = b->interactable;
    else if (auto* s = o->getComponent<rh::Slider>()) got = s->interactable;
    else return scriptError(a[0] + " has no button or slider");
    check(got == want, got ? "true" : "false");
    return true;
}

// Reads the arguments shared by checks that take a path and a bool. It tests only the form of the
// path, not whether an object is there, so its callers can give a missing object their own
// meaning.
bool ScenarioSession::pathAndBool(Args a, bool& want) {
    if (a[0].empty() || a[0][0] != '/' || !parseBool(a[1], want)) return usage();
    return true;
}

bool ScenarioSession::expectExists(Args a) {
    bool want = false;
    if (!pathAndBool(a, want)) return false;
    // Uses `object` and not `checkedObject`, since a missing object is a proper answer here. One
    // that is found but already destroyed counts as gone.
    rh::GameObject* o = object(a[0]);
    const bool got = o && !o->isDestroyed();
    check(got == want, got ? "true" : "false");
    return true;
}

bool ScenarioSession::expectPlaying(Args a) {
    bool want = false;
    if (!pathAndBool(a, want)) return false;
    rh::GameObject* o = object(a[0]);
    auto* source = o ? o->getComponent<rh::AudioSource>() : nullptr;
    if (!source) {
        // Fails whichever value was wanted, so expecting false cannot pass because of a mistyped
        // path.
        check(false, o ? "no audio source on " + a[0] : "no object at " + a[0]);
        return true;
    }
    const bool got = source->isPlaying();
    check(got == want, got ? "true" : "false");
    return true;
}

// The text must match exactly, case and spaces included. The quotes in the report make stray
// spaces at the ends visible.
bool ScenarioSession::expectText(Args a) {
    rh::GameObject* o = object(a[0]);
    auto* t = o ? o->getComponent<rh::Text>() : nullptr;
    if (!t) {
        check(false, o ? "no text on " + a[0] : "no object at " + a[0]);
        return true;
    }
    check(t->text == a[1], "\"" + t->text + "\"");
    return true;
}

// The number of arguments chooses the form: three name an object and the component on it,
// otherwise the field is looked up on the first live component of the type. A component missing
// from a named object fails the check, while no live one at all is a script error.
bool ScenarioSession::expectField(Args a) {
    std::string type, field;
    // On one object: expect field PATH TYPE.FIELD VALUE.
    if (a.size() == 3) {
        if (a[0].empty() || a[0][0] != '/' || !splitMember(a[1], type, field)) return usage();
        rh::GameObject* o = checkedObject(a[0]);
        if (!o) return true;
        rh::Component* comp = componentOn(*o, type);
        if (!comp) {
            check(false, "no " + type + " on " + a[0]);
            return true;
        }
        return checkField(*comp, type, field, a[1], a[2]);
    }
    if (!splitMember(a[0], type, field)) return usage();
    rh::Component* comp = firstLive(type);
    if (!comp) return scriptError("no live component of type " + type);
    return checkField(*comp, type, field, a[0], a[1]);
}

// Parses the wanted text by the field's own kind, so both sides compare as the same type and enum
// names can be written out. `word` is the member as the script wrote it, used only in the error
// message.
bool ScenarioSession::checkField(rh::Component& comp, const std::string& type, const std::string& field,
                                 const std::string& word, const std::string& wantText) {
    const rh::FieldBinding* f = comp.bindings().findField(field);
    if (!f) return scriptError(type + " has no published field " + field);
    rh::BindValue got = f->get(comp);
    auto want = rh::parseBindValue(f->kind, wantText, f->enumNames);
    if (!want) return scriptError("value does not fit " + word + ": " + wantText);
    bool same = got == *want;
    // Floats replace the exact comparison with a tolerance that grows with the wanted value: 1e-5
    // up to 1, and 0.002 for 200.
    if (auto* gf = std::get_if<float>(&got))
        if (auto* wf = std::get_if<float>(&*want)) same = std::fabs(*gf - *wf) <= 1e-5f * std::max(1.0f, std::fabs(*wf));
    check(same, rh::formatBindValue(got, f->kind, f->enumNames));
    return true;
}

// Both ends belong to the range. Bounds in the wrong order are not refused, but no value can then
// pass.
bool ScenarioSession::expectBetween(Args a) {
    std::string type, field;
    float low = 0, high = 0;
    if (!splitMember(a[0], type, field) || !parseFloat(a[1], low) || !parseFloat(a[2], high)) return usage();
    rh::Component* comp = firstLive(type);
    if (!comp) return scriptError("no live component of type " + type);
    const rh::FieldBinding* f = comp->bindings().findField(field);
    if (!f) return scriptError(type + " has no published field " + field);
    rh::BindValue got = f->get(*comp);
    float value = 0;
    // Whole numbers are compared as floats, which is exact up to 16777216.
    if (auto* i = std::get_if<int>(&got)) value = static_cast<float>(*i);
    else if (auto* x = std::get_if<float>(&got)) value = *x;
    else return scriptError(a[0] + " is not a number");
    check(value >= low && value <= high, rh::formatBindValue(got, f->kind, f->enumNames));
    return true;
}

// Takes either `absent KEY` or a type, a key and a value. A missing key fails the second form
// before its type and value are read, so a mistake in those shows only once the key exists.
bool ScenarioSession::expectPref(Args a) {
    auto& store = engine().store();
    if (a.size() == 2 && a[0] == "absent") {
        check(!store.hasKey(a[1]), "present");
        return true;
    }
    if (a.size() != 3) return usage();
    const std::string &type = a[0], &key = a[1], &value = a[2];
    if (!store.hasKey(key)) {
        check(false, "absent");
        return true;
    }
    if (type == "int") {
        int want = 0;
        if (!parseInt(value, want)) return scriptError("not a whole number: " + value);
        // A value of another type reads as the default, so probe with two defaults.
        int got = store.getInt(key, 0), got2 = store.getInt(key, 1);
        // A stored 0 reads as 0 both times and is accepted; a value of another type reads as 0 and
        // then 1, and the difference gives it away.
        check(got == got2 && got == want, got == got2 ? std::to_string(got) : "not an int");
    } else if (type == "float") {
        float want = 0;
        if (!parseFloat(value, want)) return scriptError("not a number: " + value);
        float got = store.getFloat(key, 0), got2 = store.getFloat(key, 1);
        // The same two-default probe, with a tolerance of 1e-6 relative to the wanted value, or
        // absolute below 1.
        check(got == got2 && std::fabs(got - want) <= 1e-6f * std::max(1.0f, std::fabs(want)),
              got == got2 ? rh::shortestDecimal(got) : "not a float");
    } else if (type == "string") {
        std::string got = store.getString(key, ""), got2 = store.getString(key, "\x01");
        check(got == got2 && got == value, got == got2 ? "\"" + got + "\"" : "not a string");
    } else {
        return scriptError("pref type must be int, float or string");
    }
    return true;
}

// Compared exactly, with no tolerance as for fields, so a scale the game works out must come to
// the very same float.
bool ScenarioSession::expectTimescale(Args a) {
    float v = 0;
    if (!parseFloat(a[0], v)) return usage();
    check(engine().timeScale() == v, rh::shortestDecimal(engine().timeScale()));
    return true;
}

bool ScenarioSession::expectScene(Args a) {
    int idx = -1;
    rh::Scene* s = engine().activeScene();
    const std::string saw = s ? std::to_string(s->buildIndex()) + " " + s->name() : "none";
    // A whole number is taken as the build index and anything else as the name, so a scene named
    // with a number cannot be asked for by name. With no active scene both forms fail and report
    // "none".
    if (parseInt(a[0], idx)) check(s && s->buildIndex() == idx, saw);
    else check(s && s->name() == a[0], saw);
    return true;
}

// How many pixels of the picture show the object or anything under it; -1 after a script error.
long ScenarioSession::pickedPixels(const rh::GameObject& o) {
    std::vector<uint32_t> ids;
    collectPickIds(o, ids);
    std::string error;
    const long pixels = window_->pickedPixels(engine(), ids, error);
    // The error is reported here once; callers seeing a negative count only have to return false.
    if (pixels < 0) scriptError(error);
    return pixels;
}

// Judged by the picture, so an active object that is covered, out of view or fully behind
// something counts as not visible. A single pixel is enough to be visible.
bool ScenarioSession::expectVisible(Args a) {
    bool want = false;
    if (!parseBool(a[1], want)) return usage();
    rh::GameObject* o = checkedObject(a[0]);
    if (!o) return true;
    const long pixels = pickedPixels(*o);
    if (pixels < 0) return false;
    check((pixels > 0) == want, std::to_string(pixels) + " pixels");
    return true;
}

// The count is a lower limit; 0 accepts any picture, as long as the object is found and the pick
// pass works.
bool ScenarioSession::expectPixelCount(Args a) {
    int min = 0;
    if (!parseInt(a[1], min) || min < 0) return usage();
    rh::GameObject* o = checkedObject(a[0]);
    if (!o) return true;
    const long pixels = pickedPixels(*o);
    if (pixels < 0) return false;
    check(pixels >= min, std::to_string(pixels) + " pixels");
    return true;
}

// The object fills a rectangle of the picture: at least 90 % of its pixels, and nothing more than
// a pixel outside it. In dp (as the banner SDK places banners) the rectangle goes to pixels by the
// screen's density, px = dp * dpi / 160.
bool ScenarioSession::expectCovers(Args a) {
    // The sixth argument is the unit, and it is read only when there are six. Without it the
    // numbers are pixels.
    const bool dp = a.size() == 6;
    float v[4] = {};
    // Writing the size test as a negated "greater than" also refuses a width or height that is not
    // a number.
    if ((dp && a[5] != "dp") || !parseFloat(a[1], v[0]) || !parseFloat(a[2], v[1]) || !parseFloat(a[3], v[2]) ||
        !parseFloat(a[4], v[3]) || !(v[2] > 0 && v[3] > 0))
        return usage();
    rh::GameObject* o = checkedObject(a[0]);
    if (!o) return true;
    float perUnit = 1;
    std::string density;
    if (dp) {
        const auto* screen = engine().service<rh::ScreenService>();
        // An unknown density falls back to 160 dpi, where one dp is one pixel.
        const float dpi = screen && screen->dpi() > 0 ? screen->dpi() : 160;
        perUnit = dpi / 160;
        density = ", at " + rh::shortestDecimal(dpi) + " dpi";
    }
    // Position and size are rounded to whole pixels separately: at 240 dpi, 50 dp become 75 pixels
    // and 33 dp, 49.5, become 50.
    auto px = [&](float x) { return static_cast<int>(std::lround(x * perUnit)); };
    DrivenWindow::PixelBox box{px(v[0]), px(v[1]), px(v[2]), px(v[3])};
    std::vector<uint32_t> ids;
    collectPickIds(*o, ids);
    long inside = 0, outside = 0;
    std::string error;
    if (!window_->pickedPixelsIn(engine(), ids, box, inside, outside, error)) return scriptError(error);
    const long area = static_cast<long>(box.width) * box.height;
    // Multiplying both sides keeps the 90 % test in whole numbers: a box of 320x50 has 16000
    // pixels and needs 14400 of them.
    check(inside * 10 >= area * 9 && outside == 0,
          std::to_string(inside) + " of " + std::to_string(area) + " pixels inside " + std::to_string(box.x) + "," +
              std::to_string(box.y) + " " + std::to_string(box.width) + "x" + std::to_string(box.height) + ", " +
              std::to_string(outside) + " outside" + density);
    return true;
}

}  // namespace drivers
