/*
 * Turns a type_info into a short readable type name, falling back to the raw name when demangling
 * fails.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace rh {

std::string demangledTypeName(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = (status == 0 && raw) ? raw.get() : info.name();
    // Scenarios and the inspector name types without their namespace.
    auto angle = name.find('<');
    // Searching back from the first '<' leaves template arguments whole: a::Box<b::C> becomes
    // Box<b::C>.
    auto colons = name.rfind("::", angle);
    if (colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

}  // namespace rh
