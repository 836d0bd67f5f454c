/*
 * Routes calls given by name to registered classes and to the objects they hand out, tracing each
 * before it runs. Values travel boxed in NativeValue, whose accessors fall back rather than throw
 * when the kind is wrong. A static call is traced under the area given at registration, a call on
 * an object under the area the object itself reports.
 */
#include "platform/sdk/native_bridge.h"

#include "platform/core/log.h"

namespace rh {

namespace {
// A placeholder that can be passed as an argument and shows up in the trace as a bare word; calls
// on it answer none.
class Activity : public NativeObject {
public:
    std::string traceArea() const override { return "activity"; }
    std::string traceWord() const override { return "activity"; }
    NativeValue invoke(std::string_view, const NativeArgs&) override { return {}; }
};
}  // namespace

bool NativeValue::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return fallback;
}

// No conversion from other kinds: a boxed 2.0 or true gives the fallback, unlike asDouble, which
// also takes int and float.
int NativeValue::asInt(int fallback) const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    return fallback;
}

double NativeValue::asDouble(double fallback) const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* d = std::get_if<double>(&v_)) return *d;
    return fallback;
}

std::string NativeValue::asString(std::string_view fallback) const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return std::string(fallback);
}

NativeObjectPtr NativeValue::asObject() const {
    if (auto* o = std::get_if<NativeObjectPtr>(&v_)) return *o;
    return nullptr;
}

// A null object pointer reads "null", the same as an empty value, so the trace does not tell them
// apart.
std::string NativeValue::traceText() const {
    struct Visit {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return TraceArg(b).text; }
        std::string operator()(int i) const { return TraceArg(i).text; }
        std::string operator()(float f) const { return TraceArg(f).text; }
        std::string operator()(double d) const { return TraceArg(d).text; }
        std::string operator()(const std::string& s) const { return TraceArg(s).text; }
        std::string operator()(const NativeObjectPtr& o) const { return o ? o->traceWord() : "null"; }
    };
    return std::visit(Visit{}, v_);
}

NativeBridge::NativeBridge(Log& log, Trace& trace)
    : log_(log), trace_(trace), activity_(std::make_shared<Activity>()) {}

// Registering a name again replaces both its area and its class.
void NativeBridge::registerClass(std::string className, std::string traceArea,
                                 std::shared_ptr<NativeClass> nativeClass) {
    classes_[std::move(className)] = Entry{std::move(traceArea), std::move(nativeClass)};
}

bool NativeBridge::hasClass(std::string_view className) const {
    return classes_.count(std::string(className)) != 0;
}

NativeValue NativeBridge::callStatic(std::string_view className, std::string_view method,
                                     const NativeArgs& args) {
    auto it = classes_.find(std::string(className));
    // An entry registered with a null class is treated like an unknown name, and neither leaves a
    // line in the trace.
    if (it == classes_.end() || !it->second.nativeClass) {
        // Once per class: a build without a native library calls it on every ad request.
        if (reportedMissing_.insert(std::string(className)).second)
            log_.write("Native bridge: no class \"" + std::string(className) + "\"; its calls do nothing");
        return {};
    }
    // Traced before the call, so the line comes ahead of whatever the call itself traces and
    // remains if the call throws.
    writeTrace(it->second.area, method, args);
    return it->second.nativeClass->invokeStatic(method, args);
}

NativeValue NativeBridge::call(const NativeObjectPtr& object, std::string_view method,
                               const NativeArgs& args) {
    if (!object) return {};
    writeTrace(object->traceArea(), method, args);
    return object->invoke(method, args);
}

// Arguments are joined by commas without spaces: area "mediation", method "showInterstitial" and
// the integer 3 give mediation.showInterstitial(3).
void NativeBridge::writeTrace(std::string_view area, std::string_view method, const NativeArgs& args) {
    std::string line(area);
    line.push_back('.');
    line += method;
    line.push_back('(');
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line.push_back(',');
        line += args[i].traceText();
    }
    line.push_back(')');
    trace_.write(std::move(line));
}

}  // namespace rh
