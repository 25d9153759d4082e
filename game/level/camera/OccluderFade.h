#pragma once

#include <cstdint>
#include <vector>

#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Material.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// On the main camera: whatever of the board stands between the camera and Rir or Deriz is drawn see-through, so
// neither ever hides behind a block, a door or the bed. A faded piece gets its own copy of its material, blended
// by alpha; it gets its own look back once nothing stands behind it any more.
class OccluderFade : public Script {
public:
    // The opacity of a piece in front of a character.
    float fadedOpacity = 0.35f;

    static void RegisterType(engine::TypeRegistry& registry);

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The pieces faded now.
    int FadedCount() const;

private:
    struct Piece {
        engine::Ref<engine::Renderer> renderer;
        std::vector<engine::Material*> shared;
        engine::Ref<engine::Material> faded;
        bool isFaded = false;
        // The piece's world box. A mesh renderer's is kept while its transform and mesh stay as they were when it
        // was worked out; other renderers (lines, particles) are boxed anew every frame.
        bool keepsBox = false;
        engine::Bounds box;
        uint64_t boxTransform = 0, boxMeshVersion = 0;
        const engine::Mesh* boxMesh = nullptr;
    };
    // A character's box and the ball around the points looked for behind the board, through which any piece
    // that hides one of those points must pass.
    struct Shown {
        engine::Bounds box;
        engine::Vector3 middle;
        float reach = 0.0f;
    };
    static const engine::Bounds& BoxOf(Piece& piece);
    void SetFaded(Piece& piece, bool faded);
    bool Hides(const engine::Bounds& box, const engine::Vector3& toCamera, const engine::Vector3& across) const;

    // A character and what draws it, found again only when some hierarchy changed since.
    struct Character {
        engine::Ref<engine::Transform> root;
        std::vector<engine::Ref<engine::Renderer>> renderers;
    };
    void FindCharacterRenderers();

    std::vector<Piece> pieces;
    std::vector<Character> characters;
    uint64_t charactersFoundAt = 0;
    bool charactersFound = false;
    // This frame's boxes of what draws each character.
    std::vector<Shown> shown;
};
