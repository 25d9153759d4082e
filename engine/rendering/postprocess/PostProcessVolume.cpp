/*
 * Keeps a volume listed with the RenderSystem while it is enabled and looks after its private
 * profile. Profile makes that copy when first asked; ActiveProfile only reads, preferring the copy
 * over the shared asset.
 */
#include "engine/rendering/postprocess/PostProcessVolume.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSystem.h"

namespace engine {

PostProcessProfile* PostProcessVolume::Profile() {
    if (!ownProfile_) {
        const PostProcessProfile* shared = sharedProfile.Get();
        PostProcessProfile* copy = shared ? PostProcessProfile::CreateCopy(*shared) : PostProcessProfile::Create();
        copy->name = (shared ? shared->name : std::string("Profile")) + " (Instance)";
        ownProfile_ = copy;
    }
    return ownProfile_.Get();
}

const PostProcessProfile* PostProcessVolume::ActiveProfile() const {
    if (const PostProcessProfile* own = ownProfile_.Get()) return own;
    return sharedProfile.Get();
}

void PostProcessVolume::OnEnable() { RenderSystem::Get().AddVolume(this); }

void PostProcessVolume::OnDisable() {
    // Find may give null, so a volume can still be disabled when there is no render system.
    if (RenderSystem* system = RenderSystem::Find()) system->RemoveVolume(this);
}

void PostProcessVolume::OnDestroy() {
    // Unlisted first, so the render system no longer holds the volume when its profile is
    // destroyed.
    OnDisable();
    // The copy belongs to this volume alone: it goes with it rather than piling up over the levels of a run.
    if (PostProcessProfile* own = ownProfile_.Get()) Object::Destroy(own);
    ownProfile_ = nullptr;
}

void PostProcessVolume::RegisterType(TypeRegistry& registry) {
    registry.Register<PostProcessVolume, Behaviour>("PostProcessVolume")
        .Field("profile", &PostProcessVolume::sharedProfile)
        .Field("priority", &PostProcessVolume::priority);
}

}  // namespace engine
