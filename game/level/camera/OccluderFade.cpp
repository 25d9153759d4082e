#include "game/level/camera/OccluderFade.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Shader.h"
#include "game/level/mechanisms/DoorOpener.h"

using engine::Vector3;

namespace {

// Where a character is looked for behind the board: low and high in the box of what draws it, at its middle and at
// either side of it as the camera sees it.
constexpr float LOW = 0.15f;
constexpr float HIGH = 0.85f;
constexpr float SIDE = 0.3f;

}  // namespace

void OccluderFade::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OccluderFade, Script>("OccluderFade").Field("fadedOpacity", &OccluderFade::fadedOpacity);
}

void OccluderFade::Start() {
    pieces.clear();
    characters.clear();
    auto take = [this](engine::GameObject* root) {
        if (!root) return;
        for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>())
            pieces.push_back({renderer, renderer->SharedMaterials(), nullptr, false});
    };
    take(engine::GameObject::Find("Board"));
    for (DoorOpener* door : engine::FindObjectsOfType<DoorOpener>()) take(door->GetGameObject());
    for (const char* tag : {"Player", "Sleepwalker"})
        if (engine::GameObject* o = engine::GameObject::FindWithTag(tag)) characters.push_back(o->GetTransform()->Root());
}

bool OccluderFade::Hides(const engine::Renderer& renderer, const Vector3& toCamera, const Vector3& across) const {
    const engine::Bounds box = const_cast<engine::Renderer&>(renderer).WorldBounds();
    for (const engine::Bounds& character : shown) {
        const Vector3 lo = character.Min(), size = character.Size();
        for (float up : {LOW, HIGH})
            for (float side : {-SIDE, 0.0f, SIDE}) {
                const Vector3 from =
                    Vector3(character.center.x, lo.y + size.y * up, character.center.z) + across * side;
                float distance = 0.0f;
                // A box the point is inside of is the character's own ground or what he carries, not a wall.
                if (!box.Contains(from) && box.IntersectRay(from, toCamera, distance) && distance > 0.0f) return true;
            }
    }
    return false;
}

void OccluderFade::LateUpdate() {
    shown.clear();
    for (const engine::Ref<engine::Transform>& character : characters) {
        if (!character) continue;
        bool any = false;
        engine::Bounds box;
        for (engine::Renderer* r : character->GetGameObject()->GetComponentsInChildren<engine::Renderer>()) {
            if (!any) box = r->WorldBounds();
            else box.Encapsulate(r->WorldBounds());
            any = true;
        }
        if (!any) box = engine::Bounds(character->Position(), {0.6f, 1.0f, 0.6f});
        shown.push_back(box);
    }
    const Vector3 toCamera = -Transform()->Forward(), across = Transform()->Right();
    for (Piece& piece : pieces)
        if (piece.renderer) SetFaded(piece, Hides(*piece.renderer, toCamera, across));
}

void OccluderFade::OnDisable() {
    for (Piece& piece : pieces)
        if (piece.renderer) SetFaded(piece, false);
}

void OccluderFade::SetFaded(Piece& piece, bool faded) {
    if (piece.isFaded == faded) return;
    piece.isFaded = faded;
    if (!faded) {
        piece.renderer->SetSharedMaterials(piece.shared);
        return;
    }
    if (!piece.faded && !piece.shared.empty() && piece.shared.front()) {
        engine::Material* see = engine::Material::CreateCopy(*piece.shared.front());
        see->SetShader(engine::Shader::Find("Transparent"));
        engine::Color color = see->GetColor();
        color.a = fadedOpacity;
        see->SetColor(color);
        piece.faded = see;
    }
    if (piece.faded) piece.renderer->SetSharedMaterials(std::vector<engine::Material*>(piece.shared.size(), piece.faded.Get()));
}

int OccluderFade::FadedCount() const {
    int n = 0;
    for (const Piece& piece : pieces) n += piece.isFaded ? 1 : 0;
    return n;
}
