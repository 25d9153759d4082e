/*
 * Makes parts of the board and its doors see-through while they stand between the camera and a
 * character. Start collects the pieces with their original materials and the characters' root
 * transforms. Each LateUpdate measures the characters into the shared list of shown boxes, then
 * tests every piece against that list in Hides and passes the answer to SetFaded. The list must
 * therefore be filled before the first piece is tested.
 */
#include "game/level/camera/OccluderFade.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "game/level/mechanisms/DoorOpener.h"

using engine::Vector3;

namespace {

// Where a character is looked for behind the board: low and high in the box of what draws it, at its middle and at
// either side of it as the camera sees it.
constexpr float LOW = 0.15f;
constexpr float HIGH = 0.85f;
// A distance along the camera's right vector, whereas LOW and HIGH are shares of the box's height.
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
        for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>()) {
            Piece piece;
            piece.renderer = renderer;
            piece.shared = renderer->SharedMaterials();
            // Only mesh renderers may reuse a stored box; BoxOf measures the others afresh on
            // every call.
            piece.keepsBox = engine::ComponentCast<engine::MeshRenderer>(renderer) != nullptr;
            pieces.push_back(std::move(piece));
        }
    };
    take(engine::GameObject::Find("Board"));
    for (DoorOpener* door : engine::FindObjectsOfType<DoorOpener>()) take(door->GetGameObject());
    for (const char* tag : {"Player", "Sleepwalker"})
        if (engine::GameObject* o = engine::GameObject::FindWithTag(tag))
            characters.push_back({o->GetTransform()->Root(), {}});
    // Forces a new search on the next LateUpdate even if the hierarchy counter has not moved since
    // the last one.
    charactersFound = false;
}

// Searches the characters' hierarchies again only when the engine's change counter differs from
// the one stored at the last search, so renderers added or removed later are picked up without a
// search per frame.
void OccluderFade::FindCharacterRenderers() {
    const uint64_t changes = engine::HierarchyChanges();
    if (charactersFound && charactersFoundAt == changes) return;
    for (Character& character : characters) {
        character.renderers.clear();
        if (!character.root) continue;
        for (engine::Renderer* r : character.root->GetGameObject()->GetComponentsInChildren<engine::Renderer>())
            character.renderers.emplace_back(r);
    }
    charactersFound = true;
    charactersFoundAt = changes;
}

// The piece's renderer must be alive, as it is dereferenced at once; LateUpdate checks this before
// calling.
const engine::Bounds& OccluderFade::BoxOf(Piece& piece) {
    engine::Renderer& renderer = *piece.renderer;
    if (!piece.keepsBox) return piece.box = renderer.WorldBounds();
    const engine::Mesh* mesh = renderer.DrawMesh();
    const uint64_t transform = renderer.GetTransform()->Version(), meshVersion = mesh ? mesh->Version() : 0;
    // The mesh pointer is compared as well as its version, since a different mesh could carry the
    // same version number.
    if (piece.boxTransform != transform || piece.boxMesh != mesh || piece.boxMeshVersion != meshVersion) {
        piece.box = renderer.WorldBounds();
        piece.boxTransform = transform;
        piece.boxMesh = mesh;
        piece.boxMeshVersion = meshVersion;
    }
    return piece.box;
}

bool OccluderFade::Hides(const engine::Bounds& box, const Vector3& toCamera, const Vector3& across) const {
    const float radius = box.extents.Magnitude();
    for (const Shown& character : shown) {
        // Every point looked for lies within the character's reach of its middle, and the rays all run towards
        // the camera: a box whose ball misses the tube around them, or lies wholly behind them, hides none.
        const Vector3 offset = box.center - character.middle;
        const float along = Vector3::Dot(offset, toCamera);
        const float room = radius + character.reach;
        // With a radius of 2 and a reach of 1 the room is 3: a box centred 4 units to the side of
        // the middle's ray, or 4 units behind the middle, is skipped without casting any rays.
        if (along < -room || (offset - toCamera * along).SqrMagnitude() > room * room) continue;
        const Vector3 lo = character.box.Min(), size = character.box.Size();
        for (float up : {LOW, HIGH})
            for (float side : {-SIDE, 0.0f, SIDE}) {
                // For a box standing at height 0 and 2 units tall, the points lie at heights 0.3
                // and 1.7, three across at each height.
                const Vector3 from =
                    Vector3(character.box.center.x, lo.y + size.y * up, character.box.center.z) + across * side;
                float distance = 0.0f;
                // A box the point is inside of is the character's own ground or what he carries, not a wall.
                if (!box.Contains(from) && box.IntersectRay(from, toCamera, distance) && distance > 0.0f) return true;
            }
    }
    return false;
}

void OccluderFade::LateUpdate() {
    shown.clear();
    // One direction serves all the rays, which suits an orthographic view, where the lines of
    // sight are parallel.
    const Vector3 toCamera = -Transform()->Forward(), across = Transform()->Right();
    FindCharacterRenderers();
    for (const Character& character : characters) {
        if (!character.root) continue;
        bool any = false;
        engine::Bounds box;
        for (const engine::Ref<engine::Renderer>& ref : character.renderers) {
            engine::Renderer* r = ref.Get();
            if (!r) continue;
            if (!any) box = r->WorldBounds();
            else box.Encapsulate(r->WorldBounds());
            any = true;
        }
        // A character with no live renderer still gets a box around its root, so pieces in front
        // of it fade as well.
        if (!any) box = engine::Bounds(character.root->Position(), {0.6f, 1.0f, 0.6f});
        const Vector3 lo = box.Min(), size = box.Size();
        const Vector3 middle(box.center.x, lo.y + size.y * (LOW + HIGH) * 0.5f, box.center.z);
        // For a box 2 units tall the rise is 0.7. With a sideways offset of 0.3 the exact reach is
        // about 0.762, and the margins bring it to about 0.770.
        const float rise = size.y * (HIGH - LOW) * 0.5f;
        // A little over the exact reach, so rounding never drops a piece the rays would meet.
        const float reach = 1.01f * std::sqrt(rise * rise + SIDE * SIDE * across.SqrMagnitude()) + 1e-3f;
        shown.push_back({box, middle, reach});
    }
    for (Piece& piece : pieces)
        if (piece.renderer) SetFaded(piece, Hides(BoxOf(piece), toCamera, across));
}

// Puts the original materials back, since no LateUpdate would restore them while the script is
// disabled.
void OccluderFade::OnDisable() {
    for (Piece& piece : pieces)
        if (piece.renderer) SetFaded(piece, false);
}

// Materials are swapped only when the state changes, so a piece that stays hidden or clear costs
// nothing more here.
void OccluderFade::SetFaded(Piece& piece, bool faded) {
    if (piece.isFaded == faded) return;
    piece.isFaded = faded;
    if (!faded) {
        piece.renderer->SetSharedMaterials(piece.shared);
        return;
    }
    // The see-through copy is made at the first fade and reused afterwards, so fadedOpacity is
    // read only then. Copying leaves the shared material, which other objects may use, untouched.
    if (!piece.faded && !piece.shared.empty() && piece.shared.front()) {
        engine::Material* see = engine::Material::CreateCopy(*piece.shared.front());
        see->SetShader(engine::Shader::Find("Transparent"));
        engine::Color color = see->GetColor();
        color.a = fadedOpacity;
        see->SetColor(color);
        piece.faded = see;
    }
    // Every slot gets the same copy, made from the first material: a piece with three slots shows
    // that one material three times while faded.
    if (piece.faded)
        piece.renderer->SetSharedMaterials(std::vector<engine::Material*>(piece.shared.size(), piece.faded.Get()));
}

int OccluderFade::FadedCount() const {
    int n = 0;
    for (const Piece& piece : pieces) n += piece.isFaded ? 1 : 0;
    return n;
}
