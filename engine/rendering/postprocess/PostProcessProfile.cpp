/*
 * Creates post-processing profiles and describes them and their effect settings to the type
 * registry. Both factories give the new profile to the Runtime, which owns it, and return a plain
 * pointer the caller must not delete. Each settings block has an AfterLoad hook that marks it
 * present, which is how a profile tells an effect named in its data from one merely left at its
 * defaults.
 */
#include "engine/rendering/postprocess/PostProcessProfile.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

PostProcessProfile* PostProcessProfile::Create() {
    auto p = std::make_unique<PostProcessProfile>();
    // Taken before the move, since the unique_ptr is null afterwards.
    PostProcessProfile* raw = p.get();
    Runtime::Get().Own(std::move(p));
    return raw;
}

// Settings are copied by value along with their enabled and present flags, so edits to the copy do
// not reach the source. An effect added to the profile needs a line here too, or copies would fall
// back to its defaults.
PostProcessProfile* PostProcessProfile::CreateCopy(const PostProcessProfile& source) {
    auto p = std::make_unique<PostProcessProfile>();
    p->name = source.name;
    p->bloom = source.bloom;
    p->vignette = source.vignette;
    p->depthOfField = source.depthOfField;
    p->chromaticAberration = source.chromaticAberration;
    PostProcessProfile* raw = p.get();
    Runtime::Get().Own(std::move(p));
    return raw;
}

// `present` is left out of the fields because it follows from the block being read, not from a
// value in it.
void BloomSettings::RegisterType(TypeRegistry& registry) {
    registry.Register<BloomSettings>("BloomSettings")
        .Field("enabled", &BloomSettings::enabled)
        .Field("threshold", &BloomSettings::threshold)
        .Field("intensity", &BloomSettings::intensity)
        .AfterLoad(&BloomSettings::MarkPresent);
}

void VignetteSettings::RegisterType(TypeRegistry& registry) {
    registry.Register<VignetteSettings>("VignetteSettings")
        .Field("enabled", &VignetteSettings::enabled)
        .Field("intensity", &VignetteSettings::intensity)
        .Field("smoothness", &VignetteSettings::smoothness)
        .AfterLoad(&VignetteSettings::MarkPresent);
}

void DepthOfFieldSettings::RegisterType(TypeRegistry& registry) {
    registry.Register<DepthOfFieldSettings>("DepthOfFieldSettings")
        .Field("enabled", &DepthOfFieldSettings::enabled)
        .Field("focusDistance", &DepthOfFieldSettings::focusDistance)
        .Field("focusRange", &DepthOfFieldSettings::focusRange)
        .Field("maxBlur", &DepthOfFieldSettings::maxBlur)
        .AfterLoad(&DepthOfFieldSettings::MarkPresent);
}

void ChromaticAberrationSettings::RegisterType(TypeRegistry& registry) {
    registry.Register<ChromaticAberrationSettings>("ChromaticAberrationSettings")
        .Field("enabled", &ChromaticAberrationSettings::enabled)
        .Field("intensity", &ChromaticAberrationSettings::intensity)
        .AfterLoad(&ChromaticAberrationSettings::MarkPresent);
}

void PostProcessProfile::RegisterType(TypeRegistry& registry) {
    registry.Register<PostProcessProfile, Object>("PostProcessProfile")
        .Field("bloom", &PostProcessProfile::bloom)
        .Field("vignette", &PostProcessProfile::vignette)
        .Field("depthOfField", &PostProcessProfile::depthOfField)
        .Field("chromaticAberration", &PostProcessProfile::chromaticAberration);
}

}  // namespace engine
