#pragma once

#include <optional>
#include <string>

namespace CorvaneCore::Utility {

// A validation report under construction: absent until the first problem is found, then one line per problem,
// separated by single line breaks, without a trailing one.
using ErrorBuilder = std::optional<std::string>;

// Implemented by library components that can check their own configuration (for tools; nothing runs it in play).
class IErrorCheck {
public:
    virtual ~IErrorCheck() = default;
    // Appends one line per problem to the builder and returns it (still absent when nothing was wrong and none
    // was given).
    virtual ErrorBuilder ErrorCheck(ErrorBuilder builder) = 0;
};

}  // namespace CorvaneCore::Utility
