#pragma once

#include <vector>

#include "engine/rendering/materials/Material.h"
#include "engine/rendering/frame/Renderer.h"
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
    };
    void SetFaded(Piece& piece, bool faded);
    bool Hides(const engine::Renderer& renderer, const engine::Vector3& toCamera, const engine::Vector3& across) const;

    std::vector<Piece> pieces;
    std::vector<engine::Ref<engine::Transform>> characters;
    // This frame's boxes of what draws each character.
    std::vector<engine::Bounds> shown;
};
