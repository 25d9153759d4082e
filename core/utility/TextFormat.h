#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace CorvaneCore::Utility {

// Fills "{0}", "{1}" ... of a message with the given texts; a placeholder without a text stays as it is.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace CorvaneCore::Utility
