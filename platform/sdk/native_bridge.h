#pragma once
// The native bridge: static calls on a named native class and calls on a native object, with
// boxed arguments. On Android the classes live in Java; here they are classes written in C++ and
// registered by name. Found on the engine as `engine.service<rh::NativeBridge>()`.
//
// Every call on a registered class or on one of its objects writes `area.method(args)` to the
// platform trace, the area being the one the class was registered with ("mediation",
// "native.utility"). A call on a class nobody registered does nothing and answers none, so the
// caller sees "no plugin" the way a build without that native library would.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace rh {

class Log;
class Trace;
class NativeObject;
using NativeObjectPtr = std::shared_ptr<NativeObject>;

// A boxed argument or result: none, bool, int, float, double, text or a native object.
class NativeValue {
public:
    NativeValue() = default;
    NativeValue(bool v) : v_(v) {}
    NativeValue(int v) : v_(v) {}
    NativeValue(float v) : v_(v) {}
    NativeValue(double v) : v_(v) {}
    NativeValue(const char* v) : v_(std::string(v)) {}
    NativeValue(std::string v) : v_(std::move(v)) {}
    NativeValue(NativeObjectPtr v) : v_(std::move(v)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<int>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isObject() const { return std::holds_alternative<NativeObjectPtr>(v_); }
    // Conversions answer the fallback when the value holds another kind.
    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const;
    double asDouble(double fallback = 0) const;
    std::string asString(std::string_view fallback = {}) const;
    NativeObjectPtr asObject() const;

    // The trace form: strings quoted, numbers shortest, objects by their trace word.
    std::string traceText() const;

private:
    std::variant<std::monostate, bool, int, float, double, std::string, NativeObjectPtr> v_;
};

using NativeArgs = std::vector<NativeValue>;

class NativeObject {
public:
    virtual ~NativeObject() = default;
    // The area its calls are traced under ("mediation"), and the bare word it is traced as when
    // passed as an argument ("activity").
    virtual std::string traceArea() const = 0;
    virtual std::string traceWord() const = 0;
    virtual NativeValue invoke(std::string_view method, const NativeArgs& args) = 0;
};

class NativeClass {
public:
    virtual ~NativeClass() = default;
    virtual NativeValue invokeStatic(std::string_view method, const NativeArgs& args) = 0;
};

class NativeBridge {
public:
    NativeBridge(Log& log, Trace& trace);

    void registerClass(std::string className, std::string traceArea,
                       std::shared_ptr<NativeClass> nativeClass);
    bool hasClass(std::string_view className) const;

    NativeValue callStatic(std::string_view className, std::string_view method,
                           const NativeArgs& args = {});
    // A null object answers none and writes nothing.
    NativeValue call(const NativeObjectPtr& object, std::string_view method,
                     const NativeArgs& args = {});

    // The application's activity object, handed to native libraries at initialisation.
    NativeObjectPtr currentActivity() const { return activity_; }

private:
    struct Entry {
        std::string area;
        std::shared_ptr<NativeClass> nativeClass;
    };
    void writeTrace(std::string_view area, std::string_view method, const NativeArgs& args);

    Log& log_;
    Trace& trace_;
    std::unordered_map<std::string, Entry> classes_;
    std::unordered_set<std::string> reportedMissing_;
    NativeObjectPtr activity_;
};

}  // namespace rh
