#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/registry/TypeInfo.h"

namespace CorvaneCore::Utility {

// Publishes a registered method under a name scene data may use:
//   registry.Register<X, Behaviour>("X").Method("Play", &X::Play).Attribute(InvokableMethodAttribute::KIND, "Play");
class InvokableMethodAttribute {
public:
    static constexpr std::string_view KIND = "InvokableMethod";

    // The own name of the first instance method of the type (its own methods first, then its bases', each in
    // registration order) that is published under exactly `invokable`; none when no method is.
    static std::optional<std::string> GetMethodName(const engine::TypeInfo* type, std::string_view invokable);
};

}  // namespace CorvaneCore::Utility
