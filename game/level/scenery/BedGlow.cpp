/*
 * Raises a glow effect's intensity in a straight line as the distance between two tagged objects
 * shrinks. Start looks up the objects and records the effect's own intensity, which Update then
 * uses as the base of its sum each frame.
 */
#include "game/level/scenery/BedGlow.h"

#include "engine/core/Logger.h"
#include "engine/math/Vector3.h"
#include "engine/registry/TypeBuilder.h"

void BedGlow::Start() {
    bedGlow = GameObject()->GetComponent<engine::GlowEffect>();
    // Must be read before Update first writes the effect; otherwise the glow would build on its
    // own result.
    if (bedGlow) currentBedGlowIntensity = bedGlow->glowIntensity;
    sleepwalker = engine::GameObject::FindWithTag("Sleepwalker");
    bed = engine::GameObject::FindWithTag("Bed");
    if (sleepwalker) sleepwalkerTransform = sleepwalker->GetTransform();
    if (bed) bedTransform = bed->GetTransform();
    if (maxDistance == minDistance)
        engine::Logger::Warning("BedGlow on \"" + GameObject()->name +
                                "\" has no distance to grow over (maxDistance equals minDistance); the glow stays.");
}

void BedGlow::Update() {
    engine::GlowEffect* glow = bedGlow.Get();
    // Equal distances would make the division below one by zero.
    if (!glow || !sleepwalkerTransform || !bedTransform || maxDistance == minDistance) return;
    const float d = engine::Vector3::Distance(sleepwalkerTransform->Position(), bedTransform->Position());
    if (d > maxDistance) return;
    // With a base of 1, a maximum glow of 5 and distances 5 and 0, a distance of 2.5 gives 1 + 2.5
    // * 4 / 5 = 3. At maxDistance the added part is zero, so the glow sets in without a jump.
    glow->glowIntensity = currentBedGlowIntensity + (maxDistance - d) * (maxGlowIntensity - currentBedGlowIntensity) /
                                                        (maxDistance - minDistance);
}

void BedGlow::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<BedGlow, Script>("BedGlow")
        .Field("maxDistance", &BedGlow::maxDistance)
        .Field("minDistance", &BedGlow::minDistance)
        .Field("maxGamma", &BedGlow::maxGamma)
        .Field("maxGlowIntensity", &BedGlow::maxGlowIntensity);
}
