/*
 * Moves a renderer through a list of shared materials, one step per tap or key press, and draws
 * the name of the material in use.
 */
#include "game/level/effects/MaterialChanger.h"

#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"

void MaterialChanger::Update() {
    // Several touches that begin in the same frame still count as one step.
    bool touched = false;
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        touched = touched || engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
    if (!touched && !engine::Input::GetKeyDown(engine::KeyCode::A)) return;
    // Without materials there is nothing to switch to.
    if (materials.empty()) return;
    // The index moves before it is used, so with three materials the order is 1, 2, 0.
    index = (index + 1) % static_cast<int>(materials.size());
    if (auto* renderer = GetGameObject()->GetComponent<engine::Renderer>())
        renderer->SetSharedMaterial(materials[index].Get());
}

void MaterialChanger::OnGUI() {
    const auto* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    // The name is read from the renderer and not from the list, so before the first tap it is that
    // of the material the object came with. Without a renderer or material the label is empty.
    const engine::Material* shared = renderer ? renderer->SharedMaterial() : nullptr;
    engine::GUI::Label({10.0f, 10.0f, 150.0f, 100.0f}, shared ? shared->name : std::string());
}

void MaterialChanger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MaterialChanger, Behaviour>("MaterialChanger").Field("materials", &MaterialChanger::materials);
}
