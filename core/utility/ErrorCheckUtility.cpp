/*
 * Builds the report by passing the builder through each check by value: a check that succeeds
 * returns it untouched, and one that fails hands it to AddToBuilderFormat, the one place that
 * creates it or adds a line.
 */
#include "core/utility/ErrorCheckUtility.h"

#include "core/utility/MathUtility.h"
#include "core/utility/StringExtensions.h"
#include "core/utility/TextFormat.h"

namespace CorvaneCore::Utility {

ErrorBuilder ErrorCheckUtility::AddToBuilderFormat(ErrorBuilder builder, std::string_view format,
                                                   std::initializer_list<std::string_view> args) {
    // The break goes before a new line of text, so two problems give "first\nsecond" with none
    // trailing.
    if (!builder) builder.emplace();
    else builder->push_back('\n');
    builder->append(FormatText(format, args));
    return builder;
}

ErrorBuilder ErrorCheckUtility::AddToBuilderPositive(ErrorBuilder builder, float value, std::string_view name) {
    // Positive infinity passes as the largest float; not-a-number fails the comparison and is also
    // logged by Safe.
    if (MathUtility::Safe(value) > 0.0f) return builder;
    return AddToBuilderFormat(std::move(builder), "{0} must be positve", {name});
}

ErrorBuilder ErrorCheckUtility::AddToBuilderNotNullOrEmpty(ErrorBuilder builder, std::string_view value,
                                                           std::string_view name) {
    if (!StringExtensions::IsNullOrWhiteSpace(value)) return builder;
    return AddToBuilderFormat(std::move(builder), "{0} must be not empty", {name});
}

ErrorBuilder ErrorCheckUtility::AddToBuilderNotNullOrEmpty(ErrorBuilder builder, const char* value,
                                                           std::string_view name) {
    // The pointer is tested before any view is made of it, since a string_view can't be built from
    // null.
    if (!StringExtensions::IsNullOrWhiteSpace(value)) return builder;
    return AddToBuilderFormat(std::move(builder), "{0} must be not empty", {name});
}

}  // namespace CorvaneCore::Utility
