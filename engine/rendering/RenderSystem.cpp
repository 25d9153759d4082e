/*
 * Keeps lists of renderers, lights, cameras, projectors and volumes, and turns them into device
 * calls once per Render. Live cameras are sorted, and RenderCamera takes each through target
 * setup, pass state, clear, sky, opaque batches, projectors and transparent draws. Collect fills
 * opaque_ and transparent_ anew for each camera, so it must run before the steps that read them.
 * The lists hold plain pointers, so a component must leave them before its memory goes. Counts
 * build up in frame_ and reach last_ when the frame is complete.
 */
#include "engine/rendering/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/PostProcessStack.h"
#include "engine/rendering/PostProcessVolume.h"
#include "engine/rendering/NullRenderDevice.h"
#include "engine/rendering/Projector.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/Skybox.h"

namespace engine {
namespace {

// Adding an item twice leaves one entry, so nothing is drawn or lit twice. The search is linear in
// the length of the list.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Compares addresses without reading the object. The untyped pointer lets ComponentDestroyed try
// lists of other component types with it.
template <class T>
void RemoveFrom(std::vector<T*>& list, const void* item) {
    std::erase_if(list, [item](T* t) { return t == item; });
}

// The six planes of a view volume from its view-projection matrix, each (normal, distance) with the inside
// where dot(normal, p) + distance >= 0.
struct Frustum {
    Vector4 planes[6];

    // A point is in view when its clip x, y and z each lie between -w and w. Row 3 yields w, so r3
    // + r0 is w + x: for x = -3 and w = 2 it gives -1, outside that plane. Dividing by the
    // normal's length turns the result into a world distance that can be compared with a radius; a
    // zero normal is left undivided.
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (Vector4& p : planes) {
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (length > 0.0f) p = p / length;
        }
    }

    // True only when the sphere lies wholly behind one plane: with radius 2, a distance of -1.5 is
    // kept and -2.5 is outside. A sphere near a corner can pass without being visible, which costs
    // a draw but loses nothing.
    bool SphereOutside(const Vector3& centre, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return true;
        return false;
    }
};

// A null object counts as layer 0. The range check comes before the shift, which is undefined for
// a negative count or one of 32 and more.
bool OnLayer(int mask, const GameObject* object) {
    const int layer = object ? object->Layer() : 0;
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

}  // namespace

// Starts with a device that draws nothing, so device_ is not null before SetDevice is called.
// Render settings, shader globals and the active texture are static and outlive a runtime, so they
// are cleared here for the new one.
RenderSystem::RenderSystem() : device_(std::make_unique<NullRenderDevice>()) {
    RenderDevice::SetActive(device_.get());
    RenderSettings::Reset();
    Shader::ResetGlobals();
    RenderTexture::SetActive(nullptr);
    Scenes::SceneLoaded().Subscribe(Event<Scene*, LoadSceneMode>::Handler::Callable(
        [](Scene*, LoadSceneMode mode) {
            if (mode == LoadSceneMode::Single) RenderSettings::InternalSceneLoaded();
        },
        &sceneLoadedKey_));
}

RenderSystem::~RenderSystem() {
    // By key alone: a handler left behind would reset the next runtime's scene light after its own had set it.
    Scenes::SceneLoaded().Unsubscribe(Event<Scene*, LoadSceneMode>::Handler::AnyWithKey(&sceneLoadedKey_));
    // The device stays active until the runtime's objects (which hand their backend objects back) are gone;
    // a device that outlives no object is simply forgotten.
    if (RenderDevice::Active() == device_.get()) RenderDevice::SetActive(nullptr);
}

// Creates the system on first use. Code that runs during teardown should call Find and accept null
// instead.
RenderSystem& RenderSystem::Get() {
    if (RenderSystem* system = Find()) return *system;
    return *Runtime::Get().AddSystem(std::make_unique<RenderSystem>());
}

RenderSystem* RenderSystem::Find() { return Runtime::FindSystem<RenderSystem>(); }

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
    if (!device) device = std::make_unique<NullRenderDevice>();
    // Backend objects of the old device mean nothing to the new one (each carries its device's serial).
    device_ = std::move(device);
    // Must follow the assignment above: that destroys the old device, whose destructor clears the
    // active pointer if it was the active one.
    RenderDevice::SetActive(device_.get());
}

void RenderSystem::AddRenderer(Renderer* renderer) { AddOnce(renderers_, renderer); }
void RenderSystem::RemoveRenderer(Renderer* renderer) { RemoveFrom(renderers_, renderer); }
void RenderSystem::AddLight(Light* light) { AddOnce(lights_, light); }
void RenderSystem::RemoveLight(Light* light) { RemoveFrom(lights_, light); }
void RenderSystem::AddCamera(Camera* camera) { AddOnce(cameras_, camera); }
void RenderSystem::RemoveCamera(Camera* camera) { RemoveFrom(cameras_, camera); }
void RenderSystem::AddProjector(Projector* projector) { AddOnce(projectors_, projector); }
void RenderSystem::RemoveProjector(Projector* projector) { RemoveFrom(projectors_, projector); }
void RenderSystem::AddVolume(PostProcessVolume* volume) { AddOnce(volumes_, volume); }
void RenderSystem::RemoveVolume(PostProcessVolume* volume) { RemoveFrom(volumes_, volume); }

// The component arrives as its base type, so each list is tried; those that do not hold it stay
// unchanged.
void RenderSystem::ComponentDestroyed(Component* component) {
    RemoveFrom(renderers_, component);
    RemoveFrom(lights_, component);
    RemoveFrom(cameras_, component);
    RemoveFrom(projectors_, component);
    RemoveFrom(volumes_, component);
}

void RenderSystem::Render() {
    frame_ = {};
    // Sorting a local list leaves the order of cameras_ alone. Cameras waiting to be destroyed are
    // already left out.
    std::vector<Camera*> cameras;
    for (Camera* c : cameras_)
        if (c->IsActiveAndEnabled() && !c->IsDestroyRequested()) cameras.push_back(c);
    // Depth order, creation order among equals.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->CreationOrder() < b->CreationOrder();
    });
    bool screenDrawn = false;
    for (Camera* c : cameras) {
        screenDrawn = screenDrawn || !c->targetTexture;
        // Cameras that draw into a texture come first, so screen cameras can show what they made this frame.
        if (c->targetTexture) RenderCamera(c);
    }
    if (!screenDrawn) {
        // No camera shows anything: the screen is black rather than last frame's picture.
        device_->BeginPass(nullptr, 0, 0, Screen::Width(), Screen::Height());
        device_->Clear(true, true, Color::Black());
    }
    for (Camera* c : cameras)
        if (!c->targetTexture) RenderCamera(c);
    last_ = frame_;
}

// Picks the lights for one pass; those beyond MAX_LIGHTS are dropped. Distance to the camera plays
// no part: point lights of intensity 3 and 1 with a directional light of 0.5 give the order 0.5,
// 3, 1. Lights of zero or negative intensity take no slot.
void RenderSystem::FillLights(PassState& state) const {
    std::vector<const Light*> live;
    for (const Light* l : lights_)
        if (l->IsActiveAndEnabled() && !l->IsDestroyRequested() && l->intensity > 0.0f) live.push_back(l);
    // Directional lights first (they reach everything), then the brightest.
    std::stable_sort(live.begin(), live.end(), [](const Light* a, const Light* b) {
        const bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
        if (da != db) return da;
        return a->intensity > b->intensity;
    });
    state.lightCount = 0;
    for (const Light* l : live) {
        if (state.lightCount == PassState::MAX_LIGHTS) break;
        LightData& d = state.lights[state.lightCount++];
        const Transform* t = l->GetTransform();
        d.type = static_cast<int>(l->type);
        d.position = t->Position();
        d.direction = t->Forward();
        d.color = l->color * l->intensity;
        d.range = l->range > 0.001f ? l->range : 0.001f;
        // spotAngle is the full cone, so it is halved: 90 degrees gives cos(45 degrees), about
        // 0.707. The clamp keeps the half angle between 0.5 and 89.5 degrees, so the cosine stays
        // above 0.
        d.cosHalfAngle = std::cos(Mathf::Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::DEG_TO_RAD);
    }
}

// Sorts what the camera can see into opaque_ and transparent_, one entry per material slot. A
// renderer is dropped for its layer, for having no mesh, or for lying outside the frustum; only
// those with a mesh count as considered.
void RenderSystem::Collect(Camera& camera, const Matrix4x4& viewProjection, const Vector3& eye, const Vector3& forward) {
    opaque_.clear();
    transparent_.clear();
    const Frustum frustum(viewProjection);
    if (!defaultMaterial_) {
        defaultMaterial_ = std::make_unique<Material>(Shader::Find("Lit"));
        defaultMaterial_->name = "Default";
    }
    for (Renderer* r : renderers_) {
        if (!r->IsLive() || !OnLayer(camera.cullingMask, r->GetGameObject())) continue;
        // Comes before the mesh and matrix are read, so whatever it changes for this eye position
        // is used in this camera's draws.
        r->PrepareForCamera(eye);
        const Mesh* mesh = r->DrawMesh();
        if (!mesh) continue;
        ++frame_.considered;
        const Matrix4x4 model = r->DrawMatrix();
        const Bounds& local = mesh->GetBounds();
        const Vector3 centre = model.MultiplyPoint3x4(local.center);
        // The bounding sphere, grown by the largest scale axis.
        const float scale = std::max({model.GetColumn(0).ToVector3().Magnitude(), model.GetColumn(1).ToVector3().Magnitude(),
                                      model.GetColumn(2).ToVector3().Magnitude()});
        // Extents of (1, 1, 1) have length 1.73; with a largest scale of 2 the radius is 3.46.
        // Using the largest axis keeps the sphere around the mesh when the scale is uneven.
        if (frustum.SphereOutside(centre, local.extents.Magnitude() * scale)) {
            ++frame_.culled;
            continue;
        }
        // Distance along the view direction, not straight to the eye, measured at the centre of
        // the bounds. The slots of one renderer share it.
        const float depth = Vector3::Dot(centre - eye, forward);
        const size_t count = r->DrawMaterialCount();
        // A renderer without materials still gets one slot, which falls to the default material,
        // as does an empty slot among others.
        const size_t slots = std::max<size_t>(count, 1);
        for (size_t i = 0; i < slots; ++i) {
            const Material* m = i < count ? r->DrawMaterial(i) : nullptr;
            if (!m) m = defaultMaterial_.get();
            const int queue = m->RenderQueue();
            Entry e{r, mesh, m, model, depth, queue};
            (queue > Shader::QUEUE_LAST_OPAQUE ? transparent_ : opaque_).push_back(e);
        }
    }
    // Opaque: by queue, then program and material so each material's values are sent once, then mesh.
    std::sort(opaque_.begin(), opaque_.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        const int pa = static_cast<int>(a.material->GetShader()->Program());
        const int pb = static_cast<int>(b.material->GetShader()->Program());
        if (pa != pb) return pa < pb;
        // Instance ids, unlike addresses, do not make the order depend on where objects were
        // allocated.
        if (a.material != b.material) return a.material->GetInstanceID() < b.material->GetInstanceID();
        // Puts equal mesh and material pairs side by side, which RenderCamera needs to join them
        // into one instanced draw.
        return a.mesh->GetInstanceID() < b.mesh->GetInstanceID();
    });
    // Transparent: by queue, then far to near, then sorting order; creation order keeps ties stable.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
}

// The model matrix carries the view's opening rather than a place in the scene: its columns are
// the camera's right and up, scaled to the half size at distance 1, then forward, with no
// translation. A fieldOfView of 60 and an aspect of 1.78 give about 1.03 by 0.577. Moving the
// camera therefore does not move the sky.
void RenderSystem::DrawSkybox(Camera& camera, const Material& skybox) {
    DrawItem item;
    item.mesh = Mesh::GetPrimitive(PrimitiveType::Quad);
    item.material = &skybox;
    const Transform* t = camera.GetTransform();
    const Quaternion rotation = t ? t->Rotation() : Quaternion::Identity();
    // An orthographic view has no opening of its own; it sees the sky as a 60 degree view would.
    const float fov = camera.orthographic ? 60.0f : camera.fieldOfView;
    const float halfHeight = std::tan(fov * 0.5f * Mathf::DEG_TO_RAD), halfWidth = halfHeight * camera.Aspect();
    item.model = Matrix4x4::FromColumns(Vector4(rotation * Vector3::Right() * halfWidth, 0.0f),
                                        Vector4(rotation * Vector3::Up() * halfHeight, 0.0f),
                                        Vector4(rotation * Vector3::Forward(), 0.0f), Vector4(0, 0, 0, 1));
    device_->Draw(item);
}

// Draws the opaque entries a second time for each projector, skipping those outside its volume.
// receiverSpheres_ runs parallel to opaque_ and is cleared per camera, because Collect has
// refilled that list. It is built for the first projector that passes the checks and reused by the
// rest.
void RenderSystem::DrawProjectors(Camera& camera, const Matrix4x4& viewProjection) {
    receiverSpheres_.clear();
    for (Projector* p : projectors_) {
        if (!p->IsActiveAndEnabled() || p->IsDestroyRequested() || !OnLayer(camera.cullingMask, p->GetGameObject()))
            continue;
        const Material* material = p->material.Get();
        if (!material) {
            if (!projectorMaterial_) projectorMaterial_ = std::make_unique<Material>(Shader::Find("Projector"));
            material = projectorMaterial_.get();
        }
        DrawItem item;
        item.material = material;
        item.projector = p->ProjectionMatrix();
        item.programOverride = static_cast<int>(ShaderProgram::Projector);
        const Frustum volume(item.projector);
        if (receiverSpheres_.empty())
            for (const Entry& e : opaque_) {
                const Bounds b = e.renderer->WorldBounds();
                receiverSpheres_.emplace_back(b.center, b.extents.Magnitude());
            }
        for (size_t i = 0; i < opaque_.size(); ++i) {
            const Entry& e = opaque_[i];
            const GameObject* receiver = e.renderer->GetGameObject();
            // A set bit shuts a layer out, the reverse of cullingMask: a value of 4 skips
            // receivers on layer 2.
            if (p->ignoreLayers & (1 << receiver->Layer())) continue;
            if (volume.SphereOutside(receiverSpheres_[i].first, receiverSpheres_[i].second)) continue;
            item.mesh = e.mesh;
            item.model = e.model;
            device_->Draw(item);
            ++frame_.projected;
        }
    }
}

void RenderSystem::RenderCamera(Camera* camera) {
    if (!camera) return;
    ++frame_.cameras;
    RenderTexture* target = camera->targetTexture.Get();
    // A texture target is created when first needed; if that fails, the camera is skipped before
    // any pass begins.
    if (target && !target->IsCreated() && !device_->CreateRenderTarget(*target)) return;
    const Rect pixels = camera->PixelRect();
    const int x = static_cast<int>(std::lround(pixels.x)), y = static_cast<int>(std::lround(pixels.y));
    const int w = static_cast<int>(std::lround(pixels.width)), h = static_cast<int>(std::lround(pixels.height));
    // Sizes are rounded to whole pixels first, so a width of 0.4 becomes 0 and the camera draws
    // nothing.
    if (w <= 0 || h <= 0) return;
    // The post-processing stack takes the camera's picture after its scene is drawn (before the interface and
    // the GUI go over the screen); a camera with nothing to apply draws straight to its target.
    const PostProcessStack post = PostProcessStack::Resolve(*camera, volumes_);
    if (post.Any()) {
        ++frame_.postProcessed;
        device_->BeginPostProcess(post, target, x, y, w, h);
    } else {
        device_->BeginPass(target, x, y, w, h);
    }

    const Transform* t = camera->GetTransform();
    const Vector3 eye = t ? t->Position() : Vector3();
    const Vector3 forward = t ? t->Forward() : Vector3::Forward();
    PassState state;
    state.view = camera->WorldToCameraMatrix();
    state.projection = camera->ProjectionMatrix();
    state.cameraPosition = eye;
    state.ambient = RenderSettings::AmbientLight();
    static const int GLOBAL_LIGHT = Shader::PropertyToID("_GlobalLight");
    // A global that was not set counts as 1, not 0.
    state.globalLight = Shader::HasGlobal(GLOBAL_LIGHT) ? Shader::GetGlobalFloat(GLOBAL_LIGHT) : 1.0f;
    FillLights(state);
    // Draw items carry no view, projection or lights, so the state goes to the device before the
    // sky and the other draws.
    device_->SetPassState(state);

    const Material* skybox = nullptr;
    if (camera->clearFlags == CameraClearFlags::Skybox) {
        const Skybox* own = camera->GetComponent<Skybox>();
        // An enabled Skybox on the camera wins if it has a material, then the scene's skybox; the
        // built-in sky comes last.
        skybox = own && own->Enabled() && own->material ? own->material.Get() : RenderSettings::Skybox();
        // Without a skybox of its own the scene gets the built-in night sky rather than a flat colour.
        if (!skybox) {
            if (!defaultSky_) defaultSky_ = std::make_unique<Material>(Shader::Find("Skybox"));
            skybox = defaultSky_.get();
        }
    }
    // Depth keeps the colours already in the target, so the camera can draw over an earlier
    // picture; Nothing keeps the old depth as well.
    switch (camera->clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: device_->Clear(true, true, camera->backgroundColor); break;
        case CameraClearFlags::Depth: device_->Clear(false, true, camera->backgroundColor); break;
        case CameraClearFlags::Nothing: break;
    }
    if (skybox) DrawSkybox(*camera, *skybox);

    const Matrix4x4 viewProjection = state.projection * state.view;
    Collect(*camera, viewProjection, eye, forward);
    // Runs of the same mesh and material (the sort put them together) go over as one instanced draw.
    DrawItem item;
    for (size_t i = 0; i < opaque_.size();) {
        size_t end = i + 1;
        while (end < opaque_.size() && opaque_[end].mesh == opaque_[i].mesh && opaque_[end].material == opaque_[i].material)
            ++end;
        // The device gets a pointer into models_, which the next run refills, so the matrices hold
        // only for this Draw call. Entries A, A, B give two draws, with counts 2 and 1.
        models_.clear();
        for (size_t k = i; k < end; ++k) models_.push_back(opaque_[k].model);
        item.mesh = opaque_[i].mesh;
        item.material = opaque_[i].material;
        item.models = models_.data();
        item.count = static_cast<int>(models_.size());
        device_->Draw(item);
        i = end;
    }
    // Without this the transparent draws would still point at the last batch's matrices. They go
    // one at a time to keep their far to near order.
    item.models = nullptr;
    item.count = 1;
    frame_.opaque += static_cast<int>(opaque_.size());
    // After the opaque draws, whose surfaces receive the projection, and before the transparent
    // ones, which then blend over it.
    if (!projectors_.empty()) DrawProjectors(*camera, viewProjection);
    for (const Entry& e : transparent_) {
        item.mesh = e.mesh;
        item.material = e.material;
        item.model = e.model;
        device_->Draw(item);
    }
    frame_.transparent += static_cast<int>(transparent_.size());
    // Tests the same post value that chose BeginPostProcess, and nothing returns in between, so
    // the two calls stay paired.
    if (post.Any()) device_->EndPostProcess();
}

}  // namespace engine
