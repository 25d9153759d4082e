/*
 * Draws random points in a box around the object from a generator seeded when the object awakes.
 * Each point advances that generator, so flyers that share one box also share its sequence.
 */
#include "game/level/scenery/ObjectRandomFlyingBounds.h"

#include "engine/registry/TypeBuilder.h"

#include <chrono>

void ObjectRandomFlyingBounds::Awake() {
    const auto seed =
        randomSeed != 0
            ? static_cast<std::mt19937::result_type>(randomSeed)
            : static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count());
    random.seed(seed);
}

float ObjectRandomFlyingBounds::Range(float min, float max) {
    // A non-negative 31-bit integer scaled to 0..1, as the rest of the game's generators draw.
    const float unit = static_cast<float>(random() >> 1) / 2147483648.0f;
    return (max - min) * unit + min;
}

engine::Vector3 ObjectRandomFlyingBounds::GetRandomPosition() {
    // Each axis is drawn over its full size to either side and halved below: a size of 4 draws -4
    // to 4, which ends as -2 to 2 around the centre. Braces evaluate left to right, so x, y and z
    // take their draws in that order, which a fixed seed relies on to repeat its points.
    const engine::Vector3 r{Range(-size.x, size.x), Range(-size.y, size.y), Range(-size.z, size.z)};
    return Transform()->Position() + r / 2.0f;
}

void ObjectRandomFlyingBounds::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ObjectRandomFlyingBounds, Script>("ObjectRandomFlyingBounds")
        .Field("size", &ObjectRandomFlyingBounds::size)
        .Field("randomSeed", &ObjectRandomFlyingBounds::randomSeed);
}
