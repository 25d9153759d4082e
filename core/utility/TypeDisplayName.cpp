#include "core/utility/TypeDisplayName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace CorvaneCore::Utility {

std::string TypeDisplayName(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    std::free(text);
    // Strip what decorates the class name itself.
    for (const char* suffix : {" const", "*", "&", " "}) {
        std::string s(suffix);
        while (name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
            name.erase(name.size() - s.size());
    }
    if (name.rfind("const ", 0) == 0) name.erase(0, 6);
    // Keep template arguments whole; drop the namespaces of the outer name only.
    size_t templateStart = name.find('<');
    std::string head = templateStart == std::string::npos ? name : name.substr(0, templateStart);
    size_t colon = head.rfind("::");
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace CorvaneCore::Utility
