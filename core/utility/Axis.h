/*
 * Names six axes and two turning directions, and describes both enumerations twice: a name table
 * in the engine's form, and an EnumTraits specialisation for EnumUtility's checks. AxisExtensions
 * turns an axis into a direction and a space, which belong together because the vector alone
 * doesn't tell local from world.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/utility/EnumTraits.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"

namespace CorvaneCore {

enum class Axis : int32_t {
    LocalXAxis = 0,
    LocalYAxis = 1,
    LocalZAxis = 2,
    WorldXAxis = 3,
    WorldYAxis = 4,
    WorldZAxis = 5
};
inline constexpr engine::EnumName<Axis> AXIS_NAMES[] = {
    {Axis::LocalXAxis, "LocalXAxis"}, {Axis::LocalYAxis, "LocalYAxis"}, {Axis::LocalZAxis, "LocalZAxis"},
    {Axis::WorldXAxis, "WorldXAxis"}, {Axis::WorldYAxis, "WorldYAxis"}, {Axis::WorldZAxis, "WorldZAxis"}};

// The values are signed units. Neither is 0, so a zero-filled value is not a member.
enum class RotationDirection : int32_t { Clockwise = 1, CounterClockwise = -1 };
inline constexpr engine::EnumName<RotationDirection> ROTATION_DIRECTION_NAMES[] = {
    {RotationDirection::Clockwise, "Clockwise"}, {RotationDirection::CounterClockwise, "CounterClockwise"}};

class AxisExtensions {
public:
    // The unit vector of the axis (local and world axes alike); zero for any other value.
    static engine::Vector3 GetVector(Axis axis);
    // Self for local axes, World for world axes, -1 for any other value.
    static engine::Space GetSpace(Axis axis);
};

}  // namespace CorvaneCore

namespace CorvaneCore::Utility {

template <>
struct EnumTraits<Axis> {
    static constexpr std::string_view NAME = "Axis";
    // EnumUtility sees just this list: a member added to Axis but not here would fail IsValid.
    static constexpr std::array MEMBERS{Axis::LocalXAxis, Axis::LocalYAxis, Axis::LocalZAxis,
                                        Axis::WorldXAxis, Axis::WorldYAxis, Axis::WorldZAxis};
};

template <>
struct EnumTraits<RotationDirection> {
    static constexpr std::string_view NAME = "RotationDirection";
    // For 0, GetNearestValid finds both at distance 1 and keeps Clockwise, which it visits first.
    static constexpr std::array MEMBERS{RotationDirection::Clockwise, RotationDirection::CounterClockwise};
};

}  // namespace CorvaneCore::Utility
