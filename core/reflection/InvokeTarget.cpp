/*
 * Turns a target object and a published name into a method call. GetName checks the state first
 * and then asks GetNameCached, the step a subclass supplies; InvokeMethodTarget answers it from
 * the published attributes, and Invoke hands the method's own name to the reflection layer.
 */
#include "core/reflection/InvokeTarget.h"

#include "core/reflection/InvokableMethodAttribute.h"
#include "core/reflection/ReflectionUtility.h"
#include "core/utility/ErrorCheckUtility.h"
#include "core/utility/StringExtensions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Utility {

void InvokeTarget::AssertState() const {
    engine::Object* object = target.Get();
    // An object whose destruction has been requested counts as no target, even while the reference
    // still resolves.
    if (!object || object->IsDestroyRequested()) throw Reflection::InvalidOperationError("Target is not set");
    if (invokable.empty()) throw Reflection::InvalidOperationError("Invokable is not set");
}

std::optional<std::string> InvokeTarget::GetName() const {
    AssertState();
    return GetNameCached(engine::TypeRegistry::Get().TypeOf(target.Get()), invokable);
}

// Passes one builder through both checks, so a missing target does not hide an empty name, whereas
// AssertState stops at the first problem.
ErrorBuilder InvokeTarget::ErrorCheck(ErrorBuilder builder) {
    builder = ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), target, "Target");
    return ErrorCheckUtility::AddToBuilderNotNullOrEmpty(std::move(builder), invokable, "Invokable");
}

// Works on an incomplete target too: "Play" on an object named "Door" gives "Play of Door", and
// with neither set the result is "NULL of NULL".
std::string InvokeTarget::ToString() const {
    engine::Object* object = target.Get();
    std::string name = "NULL";
    if (auto* component = dynamic_cast<engine::Component*>(object); component && component->GetGameObject())
        name = component->GetGameObject()->name;  // a component goes by its object's name
    else if (object) name = object->name;
    return (invokable.empty() ? std::string("NULL") : invokable) + " of " + name;
}

// Nothing is stored here; each call searches the type's methods again.
std::optional<std::string> InvokeMethodTarget::GetNameCached(const engine::TypeInfo* type,
                                                             std::string_view name) const {
    return InvokableMethodAttribute::GetMethodName(type, name);
}

void InvokeMethodTarget::Invoke() {
    std::optional<std::string> name = GetName();
    // An unpublished name fails like any unknown member; a method that is not published is never called.
    if (!name) {
        // GetName has already thrown for a missing target, so the target can be dereferenced here.
        const engine::TypeInfo* type = engine::TypeRegistry::Get().TypeOf(target.Get());
        throw Reflection::MemberAccessError("Failed to find member " + invokable + " in " +
                                            (type ? type->ShortName() : std::string(target->TypeName())));
    }
    Reflection::ReflectionUtility::InvokeVoid(target.Get(), *name);
}

void InvokeTarget::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InvokeTarget>("InvokeTarget").Qualified("CorvaneCore.Utility.InvokeTarget", "CorvaneCore");
}

void InvokeMethodTarget::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InvokeMethodTarget, InvokeTarget>("InvokeMethodTarget")
        .Qualified("CorvaneCore.Utility.InvokeMethodTarget", "CorvaneCore")
        .Field("target", &InvokeTarget::target)
        .Field("invokable", &InvokeTarget::invokable);
}

}  // namespace CorvaneCore::Utility
