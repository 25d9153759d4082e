#pragma once

#include <algorithm>
#include <deque>
#include <iterator>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"

// How two names are compared. The numbers are the ones the data formats use.
enum class StringComparison : int {
    CurrentCulture = 0,
    CurrentCultureIgnoreCase = 1,
    InvariantCulture = 2,
    InvariantCultureIgnoreCase = 3,
    Ordinal = 4,
    OrdinalIgnoreCase = 5,
};

// The error of First on an empty sequence.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Descendants of a transform, breadth first, the transform itself left out. Lazy: each enumeration walks the
// hierarchy as it is at that moment, one element at a time.
class TransformChildren {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = engine::Transform*;
        using difference_type = std::ptrdiff_t;
        using pointer = engine::Transform* const*;
        using reference = engine::Transform* const&;

        iterator() = default;
        explicit iterator(engine::Transform* root) {
            if (root) queue_.push_back(root);
            Advance();
        }
        reference operator*() const { return current_; }
        iterator& operator++() {
            // A child's own children are visited only once the consumer has moved past it.
            queue_.push_back(current_);
            current_ = nullptr;
            Advance();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& a, std::default_sentinel_t) { return a.current_ == nullptr; }

    private:
        void Advance() {
            while (true) {
                if (parent_ && index_ < count_) {
                    current_ = parent_->GetChild(index_++);
                    if (current_) return;
                    continue;
                }
                if (queue_.empty()) {
                    parent_ = nullptr;
                    return;
                }
                parent_ = queue_.front();
                queue_.pop_front();
                count_ = parent_->ChildCount();
                index_ = 0;
            }
        }

        std::deque<engine::Transform*> queue_;
        engine::Transform* parent_ = nullptr;
        engine::Transform* current_ = nullptr;
        int count_ = 0;
        int index_ = 0;
    };

    explicit TransformChildren(engine::Transform* root) : root_(root) {}
    iterator begin() const { return iterator(root_); }
    std::default_sentinel_t end() const { return {}; }

private:
    engine::Transform* root_;
};

// The game's small helpers: sequences, vector and colour shorthands, hierarchy lookups, grid snapping.
class Extensions {
public:
    // ---- Sequences ----

    template <std::ranges::input_range R, class Predicate>
    static bool Any(R&& enumerable, Predicate predicate) {
        for (auto&& element : enumerable)
            if (predicate(element)) return true;
        return false;
    }

    // A collection's own membership test when it has one, else a walk comparing each element.
    template <std::ranges::input_range R, class V>
    static bool Contains(R&& enumerable, const V& value) {
        if constexpr (requires { enumerable.contains(value); }) {
            return enumerable.contains(value);
        } else {
            for (auto&& element : enumerable)
                if (element == value) return true;
            return false;
        }
    }

    // Throws InvalidOperationError("No match found.") on an empty sequence.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> First(R&& enumerable) {
        auto it = std::ranges::begin(enumerable);
        if (it == std::ranges::end(enumerable)) throw InvalidOperationError("No match found.");
        return *it;
    }

    // The element type's default for an empty sequence.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> FirstOrDefault(R&& enumerable) {
        auto it = std::ranges::begin(enumerable);
        if (it == std::ranges::end(enumerable)) return std::ranges::range_value_t<R>{};
        return *it;
    }

    // Lazy: the selector runs while the result is enumerated, each enumeration from the start.
    template <std::ranges::viewable_range R, class Selector>
    static auto Select(R&& enumerable, Selector selector) {
        return std::views::transform(std::forward<R>(enumerable), std::move(selector));
    }

    template <std::ranges::viewable_range R, class Predicate>
    static auto Where(R&& enumerable, Predicate predicate) {
        return std::views::filter(std::forward<R>(enumerable), std::move(predicate));
    }

    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> ToList(R&& enumerable) {
        std::vector<std::ranges::range_value_t<R>> list;
        for (auto&& element : enumerable) list.push_back(element);
        return list;
    }

    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> ToArray(R&& enumerable) {
        return ToList(std::forward<R>(enumerable));
    }

    // An element drawn uniformly with the engine's random sequence. An empty array is a caller's fault:
    // it logs an error and gives the element type's default instead of reading past the end.
    template <class T>
    static T GetRandomElement(const std::vector<T>& array) {
        if (array.empty()) {
            engine::Logger::Error("GetRandomElement called on an empty array.");
            return T{};
        }
        return array[engine::Random::Range(0, static_cast<int>(array.size()))];
    }

    // ---- Vectors, colours, rectangles ----

    static engine::Color ReplaceA(const engine::Color& color, float a) { return {color.r, color.g, color.b, a}; }
    static engine::Vector3 ReplaceY(const engine::Vector3& vector, float newY) { return {vector.x, newY, vector.z}; }
    static engine::Vector2 ReplaceY(const engine::Vector2& vector, float y) { return {vector.x, y}; }
    static engine::Vector3 ReplaceZ(const engine::Vector3& vector, float z) { return {vector.x, vector.y, z}; }
    static engine::Vector2 XY(const engine::Vector3& vector) { return {vector.x, vector.y}; }
    static engine::Vector2 XZ(const engine::Vector3& vector) { return {vector.x, vector.z}; }
    static engine::Vector3 XZFlatten(const engine::Vector3& vector) { return {vector.x, 0.0f, vector.z}; }
    static float XZMagnitude(const engine::Vector3& from, const engine::Vector3& to) {
        return engine::Vector2(to.x - from.x, to.z - from.z).Magnitude();
    }
    static float XZSquareMagnitude(const engine::Vector3& from, const engine::Vector3& to) {
        return engine::Vector2(to.x - from.x, to.z - from.z).SqrMagnitude();
    }
    static float GetVolume(const engine::Vector3& vector) { return vector.x * vector.y * vector.z; }
    // Turned a right angle clockwise seen from above.
    static engine::Vector3 Right(const engine::Vector3& v) { return {v.z, v.y, -v.x}; }
    static engine::Vector2 GetSize(const engine::Rect& rect) { return {rect.width, rect.height}; }

    // The entry with the largest dot product (the earlier on a tie, never a NaN one); `vector` itself when
    // the sequence is empty.
    template <std::ranges::input_range R>
    static engine::Vector3 ToClosestDirection(const engine::Vector3& vector, R&& directions) {
        engine::Vector3 answer = vector;
        float best = -std::numeric_limits<float>::infinity();
        for (const engine::Vector3& direction : directions) {
            const float dot = engine::Vector3::Dot(vector, direction);
            if (dot > best) {
                best = dot;
                answer = direction;
            }
        }
        return answer;
    }
    static engine::Vector3 ToClosestDirection(const engine::Vector3& vector,
                                              std::initializer_list<engine::Vector3> directions) {
        return ToClosestDirection(vector, std::vector<engine::Vector3>(directions));
    }

    // ---- Hierarchy ----

    static engine::Transform* GetTopLevelTransform(const engine::Component* component);
    // A direct child with exactly this name (case-sensitive), or null.
    static engine::Transform* GetChild(const engine::Transform* transform, std::string_view name);
    static TransformChildren GetChildren(engine::Transform* transform) { return TransformChildren(transform); }
    // The first descendant (breadth first) with this name, ignoring case.
    static engine::Transform* FindChildByName(engine::Transform* transform, std::string_view childName);
    static engine::Transform* FindChildByName(engine::Transform* transform, std::string_view childName,
                                              StringComparison comparison);
    // The names along a slash-separated path; empty steps are dropped.
    static std::vector<std::string> GetTransformNames(std::string_view path);
    // One direct child per name; an empty path gives the transform itself, a missing step or start gives null.
    static engine::Transform* GetChildByPath(engine::Transform* transform, std::string_view path);
    template <class T>
    static T* GetComponentInChild(engine::Transform* transform, std::string_view path) {
        engine::Transform* child = GetChildByPath(transform, path);
        return child ? child->GetComponent<T>() : nullptr;
    }

    // ---- Grid snapping ----

    // The snapped position goes to the rigid body when one is given, else to the transform.
    static void SnapWholePosition(engine::Transform* transform, engine::Rigidbody* rigidBody = nullptr);
    static void SnapWholePosition(engine::Transform* transform, const engine::Vector3& direction,
                                  engine::Rigidbody* rigidBody = nullptr);
    // Faces the nearest grid direction of its forward vector, upright.
    static void SnapRotation(engine::Transform* transform);
    // Scale to whole units, position to half cells (y included), then the facing.
    static void Snap(engine::Transform* transform);

    static bool NamesEqual(std::string_view a, std::string_view b, StringComparison comparison);
};
