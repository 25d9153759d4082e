#pragma once

#include "engine/core/Behaviour.h"
#include "engine/rendering/postprocess/PostProcessProfile.h"

namespace engine {

class TypeRegistry;

// Applies a post-processing profile to every camera with a PostProcessLayer while it is enabled on an active
// object. Where several volumes hold the same effect, the higher `priority` wins (the one made later among
// equals).
//
// `sharedProfile` is the asset the scene names; Profile() is this volume's own copy of it, made on first use,
// and what the stack draws with once it exists. Changes made through Profile() (a death's bloom threshold)
// therefore stay with this volume and its scene: the next scene's volume copies the untouched asset again.
class PostProcessVolume : public Behaviour {
public:
    Ref<PostProcessProfile> sharedProfile;
    float priority = 0.0f;

    // The volume's own profile: a copy of `sharedProfile` (an empty profile when it has none), made on the first
    // call and returned on every later one.
    PostProcessProfile* Profile();
    // What the stack draws with: the own copy when it was made, else the shared asset (null when neither).
    const PostProcessProfile* ActiveProfile() const;
    bool HasOwnProfile() const { return static_cast<bool>(ownProfile_); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<PostProcessProfile> ownProfile_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
