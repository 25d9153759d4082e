#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/utility/IErrorCheck.h"
#include "engine/core/Object.h"
#include "engine/registry/TypeInfo.h"

namespace CorvaneCore::Utility {

// A target object and the published name of one of its methods, set in scene data.
class InvokeTarget : public IErrorCheck {
public:
    ~InvokeTarget() override = default;

    // Throws InvalidOperationError "Target is not set" for a missing or destroyed target, else "Invokable is not
    // set" for an empty name.
    void AssertState() const;
    // AssertState, then the method name published under `invokable` on the target's type (none when no method is).
    std::optional<std::string> GetName() const;
    // "Missing Target" and "Invokable must be not empty".
    ErrorBuilder ErrorCheck(ErrorBuilder builder) override;
    // "{invokable} of {target name}", "NULL" for either when absent.
    std::string ToString() const;

    engine::Ref<engine::Object> target;
    std::string invokable;

protected:
    virtual std::optional<std::string> GetNameCached(const engine::TypeInfo* type, std::string_view name) const = 0;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

// Calls the published method (one without arguments) on the target.
class InvokeMethodTarget : public InvokeTarget {
public:
    // Throws as AssertState does; a name no method publishes throws the reflection layer's MemberAccessError, and
    // an exception of the method itself passes through.
    void Invoke();

protected:
    std::optional<std::string> GetNameCached(const engine::TypeInfo* type, std::string_view name) const override;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
