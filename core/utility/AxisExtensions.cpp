/*
 * Splits an axis into a direction and a space through two independent switches: LocalYAxis and
 * WorldYAxis both give Up, and GetSpace tells them apart.
 */
#include "core/utility/Axis.h"

namespace CorvaneCore {

engine::Vector3 AxisExtensions::GetVector(Axis axis) {
    switch (axis) {
        case Axis::LocalXAxis:
        case Axis::WorldXAxis: return engine::Vector3::Right();
        case Axis::LocalYAxis:
        case Axis::WorldYAxis: return engine::Vector3::Up();
        case Axis::LocalZAxis:
        case Axis::WorldZAxis: return engine::Vector3::Forward();
    }
    // Reached only by a number cast to Axis from outside 0 to 5, such as 6.
    return engine::Vector3::Zero();
}

engine::Space AxisExtensions::GetSpace(Axis axis) {
    switch (axis) {
        case Axis::LocalXAxis:
        case Axis::LocalYAxis:
        case Axis::LocalZAxis: return engine::Space::Self;
        case Axis::WorldXAxis:
        case Axis::WorldYAxis:
        case Axis::WorldZAxis: return engine::Space::World;
    }
    return static_cast<engine::Space>(-1);
}

}  // namespace CorvaneCore
