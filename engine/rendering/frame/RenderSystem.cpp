/*
 * Turns the registered cameras, renderers, lights and projectors into device calls once per frame.
 * Render puts the cameras in order, and RenderCamera takes each through culling, sky, opaque,
 * projected and transparent draws and image effects, running command lists between these steps.
 * Collect leaves its result in opaque_ and transparent_, which the drawing steps read, so a camera
 * is finished before the next is collected. Handlers may destroy the camera on the way, so a weak
 * handle to it is checked after they run. Frames nobody looks at may skip culling, and CatchUp
 * works them out later when asked.
 */
#include "engine/rendering/frame/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/HandlerDispatch.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ICameraRenderHandler.h"
#include "engine/graphics/IRenderImageHandler.h"
#include "engine/graphics/IVisibilityHandler.h"
#include "engine/graphics/IWillRenderObjectHandler.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/NullRenderDevice.h"
#include "engine/rendering/frame/Projector.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/frame/Skybox.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/postprocess/PostProcessStack.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"
#include "engine/rendering/textures/RenderTexture.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // An item already in the list is not added again, or an enabled component could be drawn twice
    // in a frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, const void* item) {
    std::erase_if(list, [item](T* t) { return t == item; });
}

// The six planes of a view volume from its view-projection matrix, each (normal, distance) with the inside
// where dot(normal, p) + distance >= 0.
struct Frustum {
    Vector4 planes[6];

    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Row 3 plus row
    // 0 gives w + x, which is zero on the left plane and positive inside it; the difference gives
    // the right plane.
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (Vector4& p : planes) {
            // With a normal of length one the plane's value is a distance in world units, which
            // SphereOutside can compare with a radius. A normal of length zero is left alone, as
            // it can't be divided by.
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (length > 0.0f) p = p / length;
        }
    }

    // True only when the sphere lies wholly behind one plane: at distance -3 a radius of 2 is
    // outside, a radius of 4 is not. A sphere past a corner may be outside the volume and still be
    // kept, which costs a draw but loses no object.
    bool SphereOutside(const Vector3& centre, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return true;
        return false;
    }
};

bool OnLayer(int mask, const GameObject* object) {
    const int layer = object ? object->Layer() : 0;
    // Mask 5 (binary 101) lets layers 0 and 2 through. The range is checked first because a shift
    // by a negative amount or by 32 and more is undefined.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

}  // namespace

// Starts with a null device, so there is a device to call before SetDevice. Settings, shader
// globals and the active render texture are shared by the process, so they are cleared here for
// the new runtime.
RenderSystem::RenderSystem() : device_(std::make_unique<NullRenderDevice>()) {
    RenderDevice::SetActive(device_.get());
    RenderSettings::Reset();
    Shader::ResetGlobals();
    RenderTexture::SetActive(nullptr);
    Scenes::SceneLoaded().Subscribe(Event<Scene*, LoadSceneMode>::Handler::Callable(
        [](Scene*, LoadSceneMode mode) {
            // Loads in another mode leave the current light and skybox as they are.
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

// Makes the system on first use, which is how components can register from OnEnable without anyone
// setting it up before.
RenderSystem& RenderSystem::Get() {
    if (RenderSystem* system = Find()) return *system;
    return *Runtime::Get().AddSystem(std::make_unique<RenderSystem>());
}

RenderSystem* RenderSystem::Find() { return Runtime::FindSystem<RenderSystem>(); }

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
    // Null asks for the null device, so device_ is never left empty.
    if (!device) device = std::make_unique<NullRenderDevice>();
    // Backend objects of the old device mean nothing to the new one (each carries its device's serial).
    device_ = std::move(device);
    // Must follow the assignment: the old device's destructor clears the active pointer when it
    // was the active one.
    RenderDevice::SetActive(device_.get());
}

void RenderSystem::AddRenderer(Renderer* renderer) {
    AddOnce(renderers_, renderer);
    // The new renderer's object may carry handlers, so the answer FindHandlers kept no longer
    // holds.
    handlersKnown_ = false;
}
void RenderSystem::RemoveRenderer(Renderer* renderer) {
    RemoveFrom(renderers_, renderer);
    handlersKnown_ = false;
}
void RenderSystem::AddLight(Light* light) { AddOnce(lights_, light); }
void RenderSystem::RemoveLight(Light* light) { RemoveFrom(lights_, light); }
void RenderSystem::AddCamera(Camera* camera) { AddOnce(cameras_, camera); }
void RenderSystem::RemoveCamera(Camera* camera) { RemoveFrom(cameras_, camera); }
void RenderSystem::AddProjector(Projector* projector) { AddOnce(projectors_, projector); }
void RenderSystem::RemoveProjector(Projector* projector) { RemoveFrom(projectors_, projector); }
void RenderSystem::AddVolume(PostProcessVolume* volume) { AddOnce(volumes_, volume); }
void RenderSystem::RemoveVolume(PostProcessVolume* volume) { RemoveFrom(volumes_, volume); }

void RenderSystem::ComponentDestroyed(Component* component) {
    RemoveFrom(renderers_, component);
    handlersKnown_ = false;
    RemoveFrom(lights_, component);
    RemoveFrom(cameras_, component);
    RemoveFrom(projectors_, component);
    RemoveFrom(volumes_, component);
}

// Reading the counts also marks them as wanted. If the last frame skipped culling, its culling
// counts are worked out before they are returned.
const RenderSystem::FrameStats& RenderSystem::LastFrame() {
    WatchVisibility();
    return last_;
}

void RenderSystem::WatchVisibility() {
    // From now on CullsThisFrame says yes even on a device that takes no draws.
    visibilityAsked_ = true;
    if (culledLastFrame_) return;
    culledLastFrame_ = true;
    CatchUp();
}

void RenderSystem::FindHandlers() {
    // The kept answer holds while the set of renderers and the value of HierarchyChanges() are
    // both the same as at the last search.
    if (handlersKnown_ && handlersAt_ == HierarchyChanges()) return;
    handlersKnown_ = true;
    handlersAt_ = HierarchyChanges();
    anyWillRender_ = anyVisibility_ = false;
    for (const Renderer* r : renderers_) {
        const GameObject* object = r->GetGameObject();
        if (!object) continue;
        for (const auto& c : object->Components()) {
            anyWillRender_ = anyWillRender_ || ComponentCast<IWillRenderObjectHandler>(c.get()) != nullptr;
            anyVisibility_ = anyVisibility_ || ComponentCast<IVisibilityHandler>(c.get()) != nullptr;
        }
        // Once both kinds are found, further objects can't change the answer.
        if (anyWillRender_ && anyVisibility_) return;
    }
}

bool RenderSystem::CullsThisFrame() {
    FindHandlers();
    // A device without draws, with nobody told of or asking what is seen, needs nothing of it: the cameras' culling
    // and the renderers' preparation are most of a headless frame's drawing.
    const bool cull = device_->TakesDraws() || visibilityAsked_ || anyWillRender_ || anyVisibility_;
    // Visibility changes are told against what the last frame saw: a frame that skipped it is worked out first.
    if (cull && !culledLastFrame_) {
        culledLastFrame_ = true;
        CatchUp();
    }
    return cull;
}

// Culls for the cameras as the last frame would have, but draws nothing and tells no handler. It
// borrows frame_ and culling_ for the run and puts them back at the end, so the counts of a frame
// in progress are not disturbed.
void RenderSystem::CatchUp() {
    const FrameStats drawn = last_;
    const FrameStats drawing = frame_;
    const bool culling = culling_;
    // Collect returns empty lists while this is false.
    culling_ = true;
    frame_ = {};
    for (Camera* c : cameras_) {
        if (!c->IsActiveAndEnabled() || c->IsDestroyRequested()) continue;
        const RenderTexture* target = c->targetTexture.Get();
        const Rect pixels = c->PixelRect();
        // The same cameras are passed over as in RenderCamera: a width of 0.4 pixels rounds to 0
        // and shows nothing. A target that is not created yet is skipped here, not made.
        if ((target && !target->IsCreated()) || std::lround(pixels.width) <= 0 || std::lround(pixels.height) <= 0)
            continue;
        const Transform* t = c->GetTransform();
        const Vector3 eye = t ? t->Position() : Vector3();
        const Vector3 forward = t ? t->Forward() : Vector3::Forward();
        Collect(*c, c->ProjectionMatrix() * c->WorldToCameraMatrix(), eye, forward, false);
        frame_.opaque += static_cast<int>(opaque_.size());
        frame_.transparent += static_cast<int>(transparent_.size());
        if (!projectors_.empty()) DrawProjectors(*c, false);
    }
    for (Renderer* r : renderers_) {
        // Set without telling anyone, as this only gives the next ReportVisibility something to
        // compare with. Clearing seen_ keeps this run's marks out of the next frame.
        r->visible_ = r->seen_;
        r->seen_ = false;
    }
    last_ = drawn;
    // Only the culling counts are taken over; cameras, commands and the rest stay as the last
    // frame counted them.
    last_.considered = frame_.considered;
    last_.culled = frame_.culled;
    last_.opaque = frame_.opaque;
    last_.transparent = frame_.transparent;
    last_.projected = frame_.projected;
    frame_ = drawing;
    culling_ = culling;
}

void RenderSystem::ComponentsDestroyed(Component* const* components, unsigned long count) {
    // One pass over each list for a whole tree, where each component would search them all.
    std::vector<const void*> going(components, components + count);
    // Sorted for the binary search below, so each list is walked once however many components go.
    std::sort(going.begin(), going.end());
    // List items are turned into Component pointers before their addresses are compared, because
    // the incoming addresses are those of Component pointers too.
    auto drop = [&going](auto& list) {
        std::erase_if(list, [&going](const auto* item) {
            return std::binary_search(going.begin(), going.end(),
                                      static_cast<const void*>(static_cast<const Component*>(item)));
        });
    };
    drop(renderers_);
    handlersKnown_ = false;
    drop(lights_);
    drop(cameras_);
    drop(projectors_);
    drop(volumes_);
}

void RenderSystem::Render() {
    // Settled once for the whole frame, so every camera does the same and ReportVisibility runs
    // only when seen_ was filled.
    culling_ = CullsThisFrame();
    frame_ = {};
    // Sorting a copy leaves cameras_ in its own order, and a camera registered by a handler
    // meanwhile waits for the next frame.
    std::vector<Camera*> cameras;
    for (Camera* c : cameras_)
        if (c->IsActiveAndEnabled() && !c->IsDestroyRequested()) cameras.push_back(c);
    // Depth order, creation order among equals.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Lower depths draw first, so a camera at depth 1 goes over the picture of one at depth 0.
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
    // Both are stored before visibility is reported, so a handler that calls LastFrame gets this
    // frame's counts and sets off no catching up.
    last_ = frame_;
    culledLastFrame_ = culling_;
    if (culling_) ReportVisibility();
    // Cameras drawn on their own between frames (Camera::Render) always cull.
    culling_ = true;
    temporaries_.EndFrame(Time::FrameCount());
}

// A renderer counts as seen when at least one camera drawn since the last report saw it. The flags
// of all renderers are settled first and the handlers called afterwards, since they may change the
// list being walked.
void RenderSystem::ReportVisibility() {
    std::vector<Ref<Renderer>> shown, hidden;
    for (Renderer* r : renderers_) {
        const bool seen = r->seen_;
        r->seen_ = false;
        // Only changes are told: a renderer seen in two frames running gets no second call.
        if (seen == r->visible_) continue;
        r->visible_ = seen;
        (seen ? shown : hidden).emplace_back(r);
    }
    // Handlers may destroy renderers, their own included.
    for (const Ref<Renderer>& r : hidden)
        if (r)
            SendToHandlers<IVisibilityHandler>(r->GetGameObject(),
                                               [](IVisibilityHandler& h) { h.OnBecameInvisible(); });
    for (const Ref<Renderer>& r : shown)
        if (r)
            SendToHandlers<IVisibilityHandler>(r->GetGameObject(), [](IVisibilityHandler& h) { h.OnBecameVisible(); });
}

void RenderSystem::FillLights(PassState& state) const {
    std::vector<const Light*> live;
    // Lights of no intensity are left out here, or they could take one of the few places from a
    // light that shows.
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
        // With one directional and five point lights, the directional one and the three brightest
        // points get in and the other two are dropped.
        if (state.lightCount == PassState::MAX_LIGHTS) break;
        LightData& d = state.lights[state.lightCount++];
        const Transform* t = l->GetTransform();
        d.type = static_cast<int>(l->type);
        d.position = t->Position();
        d.direction = t->Forward();
        d.color = l->color * l->intensity;
        d.range = l->range > 0.001f ? l->range : 0.001f;
        // spotAngle is the whole cone and the shaders get the cosine of half of it: 60 degrees
        // gives cos 30, about 0.866. The clamp keeps the half angle below 90 degrees, so the
        // cosine stays above zero.
        d.cosHalfAngle = std::cos(Mathf::Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::DEG_TO_RAD);
    }
}

// Fills opaque_ and transparent_ with what the camera sees, sorted if the device takes draws.
// Returns false only when a handler destroyed the camera, and the caller must then stop using it.
// With `tell` false no OnWillRenderObject is sent.
bool RenderSystem::Collect(Camera& camera, const Matrix4x4& viewProjection, const Vector3& eye,
                           const Vector3& forward, bool tell) {
    // Emptied before the early return, or a camera that skips culling would draw the lists of the
    // one before it.
    opaque_.clear();
    transparent_.clear();
    seen_.clear();
    if (!culling_) return true;
    const Frustum frustum(viewProjection);
    // Made on first use; it stands in for each empty material slot below.
    if (!defaultMaterial_) {
        defaultMaterial_ = std::make_unique<Material>(Shader::Find("Lit"));
        defaultMaterial_->name = "Default";
    }
    FindHandlers();
    const bool askHandlers = tell && anyWillRender_;
    bool handlers = false;
    for (Renderer* r : renderers_) {
        if (!r->IsLive() || !OnLayer(camera.cullingMask, r->GetGameObject())) continue;
        r->PrepareForCamera(eye);
        const Mesh* mesh = r->DrawMesh();
        if (!mesh) continue;
        // Counted after the layer and mesh tests, so the culled count is always a part of this
        // one.
        ++frame_.considered;
        const Renderer::Placement& placed = r->PlacementOf(*mesh);
        if (frustum.SphereOutside(placed.centre, placed.radius)) {
            ++frame_.culled;
            continue;
        }
        // The depth is measured along the view axis, not straight to the eye: from the origin
        // looking along +z, an object at (30, 0, 10) has depth 10.
        seen_.push_back({r, mesh, placed.model, Vector3::Dot(placed.centre - eye, forward)});
        // Stays false when no visible renderer has such a handler, which spares the weak handles
        // below.
        handlers = handlers || (askHandlers && HasHandler<IWillRenderObjectHandler>(r->GetGameObject()));
    }
    if (handlers) {
        // Told before anything is drawn, so what they change shows in this draw; they may destroy anything.
        Ref<Camera> cameraRef(&camera);
        // One weak handle for each entry of seen_, at the same index, so the loop after the calls
        // can tell which entries are still there.
        std::vector<Ref<Renderer>> alive(seen_.size());
        for (size_t i = 0; i < seen_.size(); ++i) alive[i] = seen_[i].renderer;
        for (const Ref<Renderer>& r : alive) {
            if (r)
                SendToHandlers<IWillRenderObjectHandler>(r->GetGameObject(),
                                                         [](IWillRenderObjectHandler& h) { h.OnWillRenderObject(); });
            if (!cameraRef) return false;
        }
        // Moves the entries that are left to the front in their old order, then cuts off the tail.
        size_t kept = 0;
        for (size_t i = 0; i < seen_.size(); ++i)
            if (alive[i] && alive[i]->IsLive()) seen_[kept++] = seen_[i];
        seen_.resize(kept);
    }
    for (const Seen& s : seen_) {
        Renderer* r = s.renderer;
        r->seen_ = true;
        int quadCount = 0;
        const BillboardQuad* quads = r->DrawQuads(quadCount);
        const size_t count = r->DrawMaterialCount();
        // At least one slot, so a renderer without materials still draws, with the default one.
        // Three materials give three entries of the same mesh.
        const size_t slots = std::max<size_t>(count, 1);
        for (size_t i = 0; i < slots; ++i) {
            const Material* m = i < count ? r->DrawMaterial(i) : nullptr;
            if (!m) m = defaultMaterial_.get();
            const int queue = m->RenderQueue();
            Entry e{r, s.mesh, m, s.model, s.depth, queue, quads, quads ? quadCount : 0};
            (queue > Shader::QUEUE_LAST_OPAQUE ? transparent_ : opaque_).push_back(e);
        }
    }
    // The order only matters to a device that takes the draws.
    if (!device_->TakesDraws()) return true;
    // Opaque: by queue, then program and material so each material's values are sent once, then mesh.
    std::sort(opaque_.begin(), opaque_.end(), [](const Entry& a, const Entry& b) {
        // A lower queue always goes first, whatever the program or material.
        if (a.queue != b.queue) return a.queue < b.queue;
        const int pa = static_cast<int>(a.material->GetShader()->Program());
        const int pb = static_cast<int>(b.material->GetShader()->Program());
        if (pa != pb) return pa < pb;
        // Ids are compared rather than addresses, which can differ from run to run. Entries that
        // share material and mesh end up side by side, which RenderCamera needs to join them into
        // one draw.
        if (a.material != b.material) return a.material->GetInstanceID() < b.material->GetInstanceID();
        return a.mesh->GetInstanceID() < b.mesh->GetInstanceID();
    });
    // Transparent: by queue, then far to near, then sorting order; creation order keeps ties stable.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Blending needs what lies behind to be there already, so depth 12 draws before depth 5.
        // sortingOrder decides only between equal depths.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    return true;
}

void RenderSystem::DrawSkybox(Camera& camera, const Material& skybox) {
    DrawItem item;
    item.mesh = Mesh::GetPrimitive(PrimitiveType::Quad);
    item.material = &skybox;
    const Transform* t = camera.GetTransform();
    const Quaternion rotation = t ? t->Rotation() : Quaternion::Identity();
    // An orthographic view has no opening of its own; it sees the sky as a 60 degree view would.
    const float fov = camera.orthographic ? 60.0f : camera.fieldOfView;
    // At 60 degrees the half height is tan 30, about 0.577, one unit in front of the eye; an
    // aspect of 2 makes the half width about 1.155.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::DEG_TO_RAD), halfWidth = halfHeight * camera.Aspect();
    // These columns are directions rather than a placement: right and up scaled to the opening,
    // and forward. No position goes in, so the sky turns with the camera but does not shift as it
    // moves.
    item.model = Matrix4x4::FromColumns(Vector4(rotation * Vector3::Right() * halfWidth, 0.0f),
                                        Vector4(rotation * Vector3::Up() * halfHeight, 0.0f),
                                        Vector4(rotation * Vector3::Forward(), 0.0f), Vector4(0, 0, 0, 1));
    device_->Draw(item);
}

// Reads the opaque_ list of this camera, so it must follow Collect; transparent entries receive
// nothing. With `draw` false it only counts, as CatchUp needs.
void RenderSystem::DrawProjectors(Camera& camera, bool draw) {
    receiverSpheres_.clear();
    for (Projector* p : projectors_) {
        // The projector's own layer is held against the camera's mask, so a camera can leave out
        // projectors as it does renderers.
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
        // Receivers are picked with the same matrix they are drawn with.
        const Frustum volume(item.projector);
        // The world boxes that culling placed them by, which go with the matrices they are drawn with.
        if (receiverSpheres_.empty())
            for (const Entry& e : opaque_) {
                const Bounds& b = e.renderer->placement_.world;
                // The sphere around the box: half sizes of 3, 4 and 0 give radius 5. The first
                // projector that gets here fills the list, index for index with opaque_, and the
                // others reuse it.
                receiverSpheres_.emplace_back(b.center, b.extents.Magnitude());
            }
        for (size_t i = 0; i < opaque_.size(); ++i) {
            const Entry& e = opaque_[i];
            const GameObject* receiver = e.renderer->GetGameObject();
            // A set bit leaves the layer out, the other way round from cullingMask, so 0 means
            // every layer receives.
            if (p->ignoreLayers & (1 << receiver->Layer())) continue;
            if (volume.SphereOutside(receiverSpheres_[i].first, receiverSpheres_[i].second)) continue;
            item.mesh = e.mesh;
            item.model = e.model;
            if (draw) device_->Draw(item);
            // Counts pairs: two projectors over the same three entries add 6.
            ++frame_.projected;
        }
    }
}

void RenderSystem::RenderCamera(Camera* camera) {
    if (!camera) return;
    // The camera's handlers may change it, and destroy anything, the camera included.
    Ref<Camera> cameraRef(camera);
    GameObject* object = camera->GetGameObject();
    SendToHandlers<ICameraRenderHandler>(object, [](ICameraRenderHandler& h) { h.OnPreCull(); });
    // OnPreCull may have destroyed the camera, and everything below reads it.
    if (!cameraRef) return;
    ++frame_.cameras;
    RenderTexture* target = camera->targetTexture.Get();
    // A target is made the first time a camera draws into it. If that fails nothing is drawn,
    // though the camera is already counted.
    if (target && !target->IsCreated() && !device_->CreateRenderTarget(*target)) return;
    const Rect pixels = camera->PixelRect();
    const int x = static_cast<int>(std::lround(pixels.x)), y = static_cast<int>(std::lround(pixels.y));
    const int w = static_cast<int>(std::lround(pixels.width)), h = static_cast<int>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) return;

    const Transform* t = camera->GetTransform();
    const Vector3 eye = t ? t->Position() : Vector3();
    const Vector3 forward = t ? t->Forward() : Vector3::Forward();
    PassState state;
    // The matrices are taken after OnPreCull and before OnPreRender, so a camera moved in
    // OnPreRender shows it only at its next draw.
    state.view = camera->WorldToCameraMatrix();
    state.projection = camera->ProjectionMatrix();
    state.cameraPosition = eye;
    state.ambient = RenderSettings::AmbientLight();
    static const int GLOBAL_LIGHT = Shader::PropertyToID("_GlobalLight");
    // Stays at 1, the default of PassState, until the global is set.
    state.globalLight = Shader::HasGlobal(GLOBAL_LIGHT) ? Shader::GetGlobalFloat(GLOBAL_LIGHT) : 1.0f;
    FillLights(state);
    const Matrix4x4 viewProjection = state.projection * state.view;
    // Comes before any device pass begins, so leaving here leaves no pass half done.
    if (!Collect(*camera, viewProjection, eye, forward, true)) return;
    SendToHandlers<ICameraRenderHandler>(object, [](ICameraRenderHandler& h) { h.OnPreRender(); });
    if (!cameraRef) return;

    // With render-image handlers the camera draws into a picture of its own and shows what they make of it.
    RenderTexture* source = HasHandler<IRenderImageHandler>(object) ? temporaries_.Get(w, h, 24) : nullptr;
    RenderTexture* drawInto = source ? source : target;
    // A picture of its own is filled from its corner; the camera's place in the target comes in
    // only when RunImageEffects copies the result there.
    const int dx = source ? 0 : x, dy = source ? 0 : y;
    // The post-processing stack takes the camera's picture after its scene is drawn (before the interface and
    // the GUI go over the screen); a camera with nothing to apply draws straight to its target.
    const PostProcessStack post = PostProcessStack::Resolve(*camera, volumes_);
    // The same answer decides about EndPostProcess further down, so the two calls always come as a
    // pair.
    if (post.Any()) {
        ++frame_.postProcessed;
        device_->BeginPostProcess(post, drawInto, dx, dy, w, h);
    } else {
        device_->BeginPass(drawInto, dx, dy, w, h);
    }
    device_->SetPassState(state);
    // Shared by all the lists of this camera, so a temporary made at one event can be used at a
    // later one.
    CommandRun run;
    run.width = w;
    run.height = h;

    const Material* skybox = nullptr;
    if (camera->clearFlags == CameraClearFlags::Skybox) {
        const Skybox* own = camera->GetComponent<Skybox>();
        // The camera's own enabled Skybox with a material wins over the scene's.
        skybox = own && own->Enabled() && own->material ? own->material.Get() : RenderSettings::Skybox();
        // Without a skybox of its own the scene gets the built-in night sky rather than a flat colour.
        if (!skybox) {
            if (!defaultSky_) defaultSky_ = std::make_unique<Material>(Shader::Find("Skybox"));
            skybox = defaultSky_.get();
        }
    }
    switch (camera->clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: device_->Clear(true, true, camera->backgroundColor); break;
        // The colour stays, so this camera draws over the picture already there while its objects
        // are not hidden by older depth.
        case CameraClearFlags::Depth: device_->Clear(false, true, camera->backgroundColor); break;
        case CameraClearFlags::Nothing: break;
    }
    RunCommandBuffers(*camera, CameraEvent::BeforeSkybox, state, run);
    const bool draws = device_->TakesDraws();
    if (skybox && draws) DrawSkybox(*camera, *skybox);
    RunCommandBuffers(*camera, CameraEvent::AfterSkybox, state, run);
    RunCommandBuffers(*camera, CameraEvent::BeforeForwardOpaque, state, run);

    // Runs of the same mesh and material (the sort put them together) go over as one instanced draw.
    DrawItem item;
    // Entries A A A B of one mesh and material each go over as two draws, of 3 and 1 places. An
    // entry with quads always goes alone.
    for (size_t i = 0; draws && i < opaque_.size();) {
        size_t end = i + 1;
        if (!opaque_[i].quads)
            while (end < opaque_.size() && !opaque_[end].quads && opaque_[end].mesh == opaque_[i].mesh &&
                   opaque_[end].material == opaque_[i].material)
                ++end;
        models_.clear();
        for (size_t k = i; k < end; ++k) models_.push_back(opaque_[k].model);
        item.mesh = opaque_[i].mesh;
        item.material = opaque_[i].material;
        item.model = opaque_[i].model;
        item.models = models_.data();
        item.count = static_cast<int>(models_.size());
        item.quads = opaque_[i].quads;
        item.quadCount = opaque_[i].quadCount;
        device_->Draw(item);
        i = end;
    }
    // The item is used again for the transparent draws, which would otherwise repeat the last
    // opaque group's places.
    item.models = nullptr;
    item.count = 1;
    frame_.opaque += static_cast<int>(opaque_.size());
    if (culling_ && !projectors_.empty()) DrawProjectors(*camera, device_->TakesDraws());
    RunCommandBuffers(*camera, CameraEvent::AfterForwardOpaque, state, run);
    RunCommandBuffers(*camera, CameraEvent::BeforeForwardAlpha, state, run);
    // Drawn one by one, as the far-to-near order must hold even between equal meshes.
    for (size_t i = 0; draws && i < transparent_.size(); ++i) {
        const Entry& e = transparent_[i];
        item.mesh = e.mesh;
        item.material = e.material;
        item.model = e.model;
        item.quads = e.quads;
        item.quadCount = e.quadCount;
        device_->Draw(item);
    }
    frame_.transparent += static_cast<int>(transparent_.size());
    RunCommandBuffers(*camera, CameraEvent::AfterForwardAlpha, state, run);
    RunCommandBuffers(*camera, CameraEvent::BeforeImageEffects, state, run);
    // Sent while the scene's picture is still bound, so what handlers draw here gets the
    // post-processing too.
    SendToHandlers<ICameraRenderHandler>(object, [](ICameraRenderHandler& h) { h.OnPostRender(); });
    // Called even when a handler has just destroyed the camera, so a begun stack is always ended.
    if (post.Any()) device_->EndPostProcess();
    bool alive = cameraRef.Get() != nullptr;
    if (alive && source) alive = RunImageEffects(*camera, source, target, x, y, w, h, state);
    // Given back whether or not the camera lived through its handlers.
    if (source) temporaries_.Release(source);
    if (alive) {
        RunCommandBuffers(*camera, CameraEvent::AfterImageEffects, state, run);
        RunCommandBuffers(*camera, CameraEvent::AfterEverything, state, run);
    }
    // What the lists did not give back goes back when the camera is done.
    for (auto& [id, texture] : run.temporaries) {
        // The global is cleared only if it still names this texture, as something else may have
        // been set under the name since.
        if (Shader::GetGlobalTexture(id) == texture) Shader::SetGlobalTexture(id, nullptr);
        temporaries_.Release(texture);
    }
}

// Passes the picture from handler to handler and copies the last result into the camera's target.
// Returns whether the camera is still there afterwards.
bool RenderSystem::RunImageEffects(Camera& camera, RenderTexture* source, RenderTexture* target, int x, int y,
                                   int width, int height, const PassState& state) {
    ++frame_.imageEffects;
    Ref<Camera> cameraRef(&camera);
    RenderTexture* in = source;
    // Two pictures serve a chain of any length. With three handlers the first writes the new one,
    // the second writes back into the source and the third writes the new one again.
    RenderTexture* out = temporaries_.Get(width, height, 0);
    // Remembers which picture was taken here, since the swaps move `in` and `out` about; the
    // caller gives back the source.
    RenderTexture* spare = out;
    // Each handler takes the one before's picture and writes a fresh one.
    SendToHandlers<IRenderImageHandler>(camera.GetGameObject(), [&](IRenderImageHandler& h) {
        device_->SetRenderTarget(out, false);
        // A handler that writes nothing then passes on an empty picture instead of an older one.
        device_->Clear(true, false, Color(0.0f, 0.0f, 0.0f, 0.0f));
        h.OnRenderImage(in, out);
        std::swap(in, out);
    });
    if (cameraRef) {
        device_->BeginPass(target, x, y, width, height);
        device_->SetPassState(state);
        // After the swap `in` is what the last handler wrote. The null destination is the target
        // of the pass just begun.
        device_->Blit(in, nullptr, nullptr, -1);
    }
    temporaries_.Release(spare);
    return cameraRef.Get() != nullptr;
}

void RenderSystem::RunCommandBuffers(Camera& camera, CameraEvent event, const PassState& state, CommandRun& run) {
    const std::vector<CommandBuffer*> lists = camera.GetCommandBuffers(event);
    if (lists.empty()) return;
    const bool record = device_->RecordsCommands();
    for (CommandBuffer* list : lists) {
        ++frame_.commandBuffers;
        for (const CommandBuffer::Command& c : list->Commands()) {
            ++frame_.commands;
            // Noted before it runs, so a command that turns out to draw nothing is in the log as
            // well.
            if (record) device_->RecordCommand(event, list->name, c.Describe());
            RunCommand(c, run);
        }
        // The next list, and the camera's own drawing, start from the camera's target again.
        device_->RestoreCameraTarget();
        // A list may have drawn with other targets, so the camera's matrices and lights are set
        // again along with the target.
        device_->SetPassState(state);
    }
}

void RenderSystem::RunCommand(const CommandBuffer::Command& c, CommandRun& run) {
    using Type = CommandBuffer::Type;
    using Kind = RenderTargetIdentifier::Kind;
    // A name is the list's own temporary, else a render texture set as a global texture under it.
    auto texture = [&run](const RenderTargetIdentifier& id, bool& ok) -> RenderTexture* {
        // Success needs its own flag because null is a proper answer: it means the camera's
        // target.
        ok = true;
        switch (id.kind) {
            case Kind::CameraTarget: return nullptr;
            case Kind::Texture: ok = id.texture.Get() != nullptr; return id.texture.Get();
            case Kind::Named: {
                if (auto it = run.temporaries.find(id.nameID); it != run.temporaries.end()) return it->second;
                // A global that is not a render texture gives null here and so counts as not
                // found.
                auto* global = dynamic_cast<RenderTexture*>(Shader::GetGlobalTexture(id.nameID));
                ok = global != nullptr;
                return global;
            }
        }
        ok = false;
        return nullptr;
    };
    switch (c.type) {
        case Type::GetTemporary: {
            // A negative size takes the camera's, each side by itself: -1 x 256 for a 1280 x 720
            // camera gives 1280 x 256.
            const int w = c.width < 0 ? run.width : c.width, h = c.height < 0 ? run.height : c.height;
            // A second request under the same name gives the first texture back, or it would drop
            // out of the map and not be released when the camera is done.
            if (auto it = run.temporaries.find(c.nameID); it != run.temporaries.end()) {
                temporaries_.Release(it->second);
                run.temporaries.erase(it);
            }
            RenderTexture* made = temporaries_.Get(w, h, c.depth, c.filter);
            if (!made) return;
            run.temporaries[c.nameID] = made;
            Shader::SetGlobalTexture(c.nameID, made);
            return;
        }
        case Type::ReleaseTemporary: {
            auto it = run.temporaries.find(c.nameID);
            if (it == run.temporaries.end()) return;
            // The global is cleared before the texture goes back, so the name does not lead to a
            // picture that may be handed out again.
            if (Shader::GetGlobalTexture(c.nameID) == it->second) Shader::SetGlobalTexture(c.nameID, nullptr);
            temporaries_.Release(it->second);
            run.temporaries.erase(it);
            return;
        }
        case Type::Blit: {
            bool fromOk = false, toOk = false;
            RenderTexture* from = texture(c.source, fromOk);
            RenderTexture* to = texture(c.target, toOk);
            // A command naming what is not there draws nothing rather than drawing over the camera's picture.
            if (fromOk && toOk) device_->Blit(from, to, c.material.Get(), c.pass);
            return;
        }
        case Type::SetRenderTarget: {
            bool ok = false;
            RenderTexture* color = texture(c.target, ok);
            // A source that names the camera's target asks for that target's depth to be bound
            // with the colour.
            if (ok) device_->SetRenderTarget(color, c.source.kind == Kind::CameraTarget);
            return;
        }
        case Type::ClearRenderTarget: device_->Clear(c.clearColor, c.clearDepth, c.color); return;
        case Type::DrawMesh: {
            if (!c.mesh || !c.material) return;
            // Our shaders have one pass.
            if (c.pass > 0) return;
            DrawItem item;
            item.mesh = c.mesh.Get();
            item.material = c.material.Get();
            item.model = c.matrix;
            device_->Draw(item);
            return;
        }
        case Type::SetGlobalTexture: {
            bool ok = false;
            RenderTexture* from = texture(c.source, ok);
            if (!ok) return;
            if (from) {
                Shader::SetGlobalTexture(c.nameID, from);
                return;
            }
            // The camera's target is what it is only now: its picture is copied into a texture kept under that name.
            std::unique_ptr<RenderTexture>& copy = targetCopies_[c.nameID];
            // The copy is kept from frame to frame and made anew only when the camera's size
            // differs from it.
            if (!copy || copy->width != run.width || copy->height != run.height) {
                copy = std::make_unique<RenderTexture>(run.width, run.height, 0);
                copy->name = "Camera target " + Shader::PropertyName(c.nameID);
                copy->wrapMode = TextureWrapMode::Clamp;
            }
            device_->Blit(nullptr, copy.get(), nullptr, -1);
            // The copy leaves its own texture bound, so the commands after this one need the
            // camera's target back.
            device_->RestoreCameraTarget();
            Shader::SetGlobalTexture(c.nameID, copy.get());
            return;
        }
    }
}

void RenderSystem::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    if (!source) return;
    // Here a null destination means the screen, while to the device it means the target of the
    // pass in progress. Beginning a pass on the whole screen makes the two the same.
    if (!destination) device_->BeginPass(nullptr, 0, 0, Screen::Width(), Screen::Height());
    device_->Blit(source, destination, material, pass);
}

}  // namespace engine
