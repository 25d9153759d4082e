#pragma once

#include <stdexcept>
#include <string>

namespace CorvaneCore::Reflection {

// A bad argument to a call by name ("Instance is null. Cannot infer type!").
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message) : std::invalid_argument(message) {}
};

// A member that the type does not have ("Failed to find member X in Y").
class MemberAccessError : public std::runtime_error {
public:
    explicit MemberAccessError(const std::string& message) : std::runtime_error(message) {}
};

// A method name that several methods of one type share, where one method was asked for.
class AmbiguousMatchError : public std::runtime_error {
public:
    explicit AmbiguousMatchError(const std::string& message) : std::runtime_error(message) {}
};

// An operation on an object that is not ready for it ("Target is not set").
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace CorvaneCore::Reflection
