#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class Material;
class Mesh;
class TypeRegistry;
struct BillboardQuad;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
inline constexpr EnumName<ShadowCastingMode> SHADOW_CASTING_MODE_NAMES[] = {{ShadowCastingMode::Off, "Off"},
                                                                            {ShadowCastingMode::On, "On"},
                                                                            {ShadowCastingMode::TwoSided, "TwoSided"},
                                                                            {ShadowCastingMode::ShadowsOnly, "ShadowsOn"
                                                                                                             "ly"}};

// Something drawn: a mesh with its materials, one per part of the mesh (we draw the whole mesh with each).
// Shared materials may be used by many renderers; GetMaterial() gives this renderer its own copy on first use
// and the same copy on every later call, leaving the shared one as it was. The copies a renderer makes are its
// own: they go when it goes, unless something else still holds one.
class Renderer : public Component {
public:
    ~Renderer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled, on an active object, not going away.
    bool IsLive() const;

    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> SharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    // This renderer's own copy of the first material, made on the first call.
    Material* GetMaterial();
    // Makes `material` this renderer's own first material (no copy is made).
    void SetMaterial(Material* material);
    // Own copies of every material.
    std::vector<Material*> GetMaterials();
    // Refuses an index past the material list with an error line.
    bool SetMaterialAt(int index, Material* material);
    int MaterialCount() const { return static_cast<int>(materials.size()); }

    // Data only: we draw no shadow maps and bake no light maps.
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    // Among transparent things at the same distance, higher orders draw later.
    int sortingOrder = 0;

    // The materials in data (`materials: [{resource: Materials/Floor}]`).
    std::vector<Ref<Material>> materials;

    // Called before each camera draws, with the camera's position: renderers that build their mesh for the view
    // (lines facing the eye) do it here.
    virtual void PrepareForCamera(const Vector3& /*eye*/) {}
    // What to draw now, in the object's own space; null draws nothing.
    virtual const Mesh* DrawMesh() { return nullptr; }
    // The materials drawn with: the material list, unless the renderer makes its own (sprites, text).
    virtual size_t DrawMaterialCount() const { return materials.size(); }
    virtual const Material* DrawMaterial(size_t index) const;
    // The object-to-world matrix the mesh is drawn with.
    virtual Matrix4x4 DrawMatrix() const;
    // The box around what is drawn, in the space of DrawMatrix(): the drawn mesh's own unless the renderer draws
    // something else.
    virtual Bounds DrawBounds(const Mesh& drawn);
    // Camera-facing quads drawn in place of the mesh (particles), all in one draw; null draws the mesh.
    virtual const BillboardQuad* DrawQuads(int& count) {
        count = 0;
        return nullptr;
    }
    // The box around what is drawn, in world space.
    Bounds WorldBounds();

    // Where a drawn mesh stands in the world: its matrix, its box and the ball around that box that culling tests.
    struct Placement {
        Matrix4x4 model;
        Bounds world;
        Vector3 centre;
        float radius = 0.0f;
    };
    // The placement of `drawn` (what DrawMesh() gave) as DrawMatrix() and DrawBounds() place it. A renderer whose
    // matrix is its transform's and whose box is its mesh's keeps it until the transform, the mesh or the mesh's
    // contents change.
    const Placement& PlacementOf(const Mesh& drawn);
    // Some camera drew it in the last frame (see RenderSystem::LastFrame for a device that takes no draws).
    bool IsVisible() const;

protected:
    void RunAwake() override;
    // A renderer on an object that was inactive when it was made is taken up by the render system when the
    // object is first activated.
    void RunActivate(bool active) override;
    void DestroyNow() override;
    // Set by renderers that draw their mesh at their transform, with the mesh's own box (PlacementOf keeps it).
    bool placedByTransformAndMesh_ = false;

private:
    friend void RegisterRenderingTypes(TypeRegistry& registry);
    friend class RenderSystem;
    Material* MakeOwnCopy(size_t index);
    bool visible_ = false;
    bool seen_ = false;  // by a camera in the frame being drawn
    bool enabled_ = true;
    bool awoken_ = false;
    std::vector<bool> own_;
    std::vector<Ref<Material>> made_;
    Placement placement_;
    uint64_t placementTransform_ = 0;  // the transform's version the placement was made at (0: never made)
    int placementMesh_ = 0;            // the mesh's instance id
    uint64_t placementMeshVersion_ = 0;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
