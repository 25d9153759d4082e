/*
 * Finds the backdrop eye's material once, at start, by searching down from the camera's own
 * transform. If the cube or its renderer is missing, backgroundEye ends up null.
 */
#include "game/level/CameraDanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Renderer.h"
#include "game/common/Extensions.h"

namespace {

// The first object of that name in the subtree, the root included, in hierarchy order.
engine::Transform* FirstNamed(engine::Transform* t, std::string_view name) {
    if (!t) return nullptr;
    if (t->GetGameObject()->name == name) return t;
    // Depth first: a match deep below the first child wins over a direct match at the second.
    for (engine::Transform* child : t->Children())
        if (engine::Transform* found = FirstNamed(child, name)) return found;
    return nullptr;
}

}  // namespace

void CameraDanger::Start() {
    engine::Transform* cube = Extensions::GetChild(FirstNamed(GetTransform(), "bg_eye_open"), "Cube");
    engine::Renderer* renderer = cube ? cube->GetGameObject()->GetComponent<engine::Renderer>() : nullptr;
    backgroundEye = renderer ? renderer->GetMaterial() : nullptr;
}
