/*
 * Makes profiles that the runtime owns, so callers get a plain pointer they must not delete. The
 * pointer is taken before the move empties the unique_ptr.
 */
#include "engine/rendering/PostProcessProfile.h"

#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

PostProcessProfile* PostProcessProfile::Create() {
    auto p = std::make_unique<PostProcessProfile>();
    PostProcessProfile* raw = p.get();
    Runtime::Get().Own(std::move(p));
    return raw;
}

// Copies field by field; a setting added to the profile must be added here too.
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

}  // namespace engine
