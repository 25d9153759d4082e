/*
 * Counts, copies, projects and prints ranges, choosing the method for each range or element type
 * at compile time. Count tries the known size first and walks the range only without one.
 * ToElementString passes each element to ElementText, which unwraps pointers and optional-like
 * values by calling itself until it reaches something printable. No state is kept between calls.
 */
#pragma once

#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace CorvaneCore::Utility::EnumeratorExtensions {

// Sequence helpers over ranges. A range that knows its size is "fast"; anything else is walked.
class EnumeratorExtensions {
public:
    template <class R>
    static bool TryGetFastCount(const R& range, int& count) {
        // The test is on the const type because the range arrives by const reference.
        if constexpr (std::ranges::sized_range<const R>) {
            count = static_cast<int>(std::ranges::size(range));
            return true;
        } else {
            // A count of 0 with false means unknown, not empty, so test the result first.
            count = 0;
            return false;
        }
    }

    template <class R>
    static int Count(R&& range) {
        int count = 0;
        if (TryGetFastCount(range, count)) return count;
        // This walk uses up a single-pass range, leaving nothing to read afterwards.
        for (auto it = std::ranges::begin(range); it != std::ranges::end(range); ++it) ++count;
        return count;
    }

    // Always a new array of exactly the elements, in order.
    template <class R>
    static auto ToArray(R&& range) {
        using E = std::ranges::range_value_t<R>;
        std::vector<E> out;
        // Reserving avoids repeated reallocation; an unsized range simply grows the vector.
        if constexpr (std::ranges::sized_range<R>) out.reserve(std::ranges::size(range));
        for (auto&& e : range) out.push_back(e);
        return out;
    }

    // A lazy projection; the range is walked only when the result is.
    template <class R, class F>
    static auto Select(R&& range, F selector) {
        // A container passed as an lvalue is referred to, not copied, so it must outlive the
        // result.
        return std::views::transform(std::forward<R>(range), std::move(selector));
    }

    // The elements' texts joined by the separator; "NULL" for an absent element.
    template <class R>
    static std::string ToElementString(const R& range, std::string_view seperator = ", ") {
        std::string out;
        bool first = true;
        for (const auto& e : range) {
            // The separator goes before each element but the first: 1, 2, 3 gives "1, 2, 3", and
            // an empty range gives "".
            if (!first) out += seperator;
            first = false;
            out += ElementText(e);
        }
        return out;
    }

private:
    template <class E>
    static std::string ElementText(const E& e) {
        // Tested before other pointers, which would be dereferenced and print just the first
        // character.
        if constexpr (std::is_same_v<E, const char*> || std::is_same_v<E, char*>) {
            return e ? std::string(e) : "NULL";
        } else if constexpr (std::is_pointer_v<E>) {
            if (e == nullptr) return "NULL";
            return ElementText(*e);
        } else if constexpr (std::is_same_v<E, std::string> || std::is_same_v<E, std::string_view>) {
            return std::string(e);
        } else if constexpr (std::is_constructible_v<bool, const E&> && !std::is_arithmetic_v<E> && requires { *e; }) {
            // Covers optionals and smart pointers: an optional holding 5 gives "5".
            if (!e) return "NULL";
            return ElementText(*e);
        } else if constexpr (requires(std::ostream & os) { os << e; }) {
            std::ostringstream os;
            os << e;
            return os.str();
        } else if constexpr (requires { e.name; }) {
            return std::string(e.name);
        } else {
            return "?";
        }
    }
};

}  // namespace CorvaneCore::Utility::EnumeratorExtensions
