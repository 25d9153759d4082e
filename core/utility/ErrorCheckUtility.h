#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/utility/EnumUtility.h"
#include "core/utility/IErrorCheck.h"
#include "core/utility/TypeDisplayName.h"
#include "engine/core/Object.h"

namespace CorvaneCore::Utility {

namespace detail {
// The type a handle refers to, for messages: Transform for Transform*, Ref<Transform> or a smart pointer.
template <class T>
struct Referent {
    using type = T;
};
template <class T>
struct Referent<T*> {
    using type = T;
};
template <class T>
struct Referent<engine::Ref<T>> {
    using type = T;
};
template <class T>
struct Referent<std::shared_ptr<T>> {
    using type = T;
};
template <class T>
struct Referent<std::unique_ptr<T>> {
    using type = T;
};
template <class T>
struct Referent<std::optional<T>> {
    using type = T;
};
}  // namespace detail

// Builds validation reports, one line per problem.
class ErrorCheckUtility {
public:
    // Makes the builder when it is absent, else starts a new line; then appends the text with "{0}", "{1}" ...
    // filled from args.
    static ErrorBuilder AddToBuilderFormat(ErrorBuilder builder, std::string_view format,
                                           std::initializer_list<std::string_view> args);

    // "Missing {0}" when the value is absent or a destroyed engine object; {0} is the name, or the type's name
    // when no name is given.
    template <class T>
    static ErrorBuilder AddToBuilderNotNull(ErrorBuilder builder, const T& value, std::string_view name = {}) {
        if (!IsNull(value)) return builder;
        std::string display =
            name.empty() ? ToDisplayName(typeid(typename detail::Referent<T>::type)) : std::string(name);
        return AddToBuilderFormat(std::move(builder), "Missing {0}", {display});
    }

    // "Missing {0}" for an absent nested check, else the nested object's own lines.
    template <class T>
    static ErrorBuilder AddToBuilder(ErrorBuilder builder, const T& errorCheck) {
        if (IsNull(errorCheck)) return AddToBuilderNotNull(std::move(builder), errorCheck);
        return errorCheck->ErrorCheck(std::move(builder));
    }

    // "Invalid {0}" with the enumeration's name when the value is not one of its members.
    template <class T>
    static ErrorBuilder AddToBuilderEnum(ErrorBuilder builder, T value) {
        if constexpr (std::is_enum_v<T>) {
            if (!EnumUtility::IsValid(value))
                return AddToBuilderFormat(std::move(builder), "Invalid {0}", {ToDisplayName(typeid(T))});
        }
        return builder;
    }

    // "{0} must be positve" unless Safe(value) > 0: zero and not-a-number are reported.
    static ErrorBuilder AddToBuilderPositive(ErrorBuilder builder, float value, std::string_view name);
    // "{0} must be not empty" for an absent, empty or white-space text.
    static ErrorBuilder AddToBuilderNotNullOrEmpty(ErrorBuilder builder, std::string_view value, std::string_view name);
    static ErrorBuilder AddToBuilderNotNullOrEmpty(ErrorBuilder builder, const char* value, std::string_view name);

    static std::string ToDisplayName(const std::type_info& type) { return TypeDisplayName(type); }

    // True for an absent handle or a destroyed engine object (a Ref reads null once its object is gone; a raw
    // pointer can only be tested for null).
    template <class T>
    static bool IsNull(const T& value) {
        if constexpr (std::is_pointer_v<T>) {
            return value == nullptr;
        } else if constexpr (std::is_constructible_v<bool, const T&>) {
            return !static_cast<bool>(value);
        } else {
            return false;
        }
    }
};

}  // namespace CorvaneCore::Utility
