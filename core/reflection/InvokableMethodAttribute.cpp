/*
 * Finds the method behind a published name by walking from a type up through its bases.
 */
#include "core/reflection/InvokableMethodAttribute.h"

namespace CorvaneCore::Utility {

std::optional<std::string> InvokableMethodAttribute::GetMethodName(const engine::TypeInfo* type,
                                                                   std::string_view invokable) {
    int guard = 0;
    // The walk stops after 64 types, so even a base chain that loops back ends with no name.
    for (const engine::TypeInfo* t = type; t && guard < 64; t = t->Base(), ++guard)
        for (const engine::MethodInfo& m : t->methods) {
            if (m.isStatic) continue;
            for (const engine::MethodAttribute& a : m.attributes)
                if (a.kind == KIND && a.name == invokable) return m.name;
        }
    return std::nullopt;
}

}  // namespace CorvaneCore::Utility
