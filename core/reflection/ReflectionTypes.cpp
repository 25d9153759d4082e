#include "core/reflection/ReflectionTypes.h"

#include "core/reflection/InvokeTarget.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Reflection {

void RegisterReflectionTypes(engine::TypeRegistry& registry) {
    using Utility::InvokeMethodTarget;
    using Utility::InvokeTarget;
    registry.Register<InvokeTarget>("InvokeTarget").Qualified("CorvaneCore.Utility.InvokeTarget", "CorvaneCore");
    registry.Register<InvokeMethodTarget, InvokeTarget>("InvokeMethodTarget")
        .Qualified("CorvaneCore.Utility.InvokeMethodTarget", "CorvaneCore")
        .Field("target", &InvokeTarget::target)
        .Field("invokable", &InvokeTarget::invokable);
}

}  // namespace CorvaneCore::Reflection
