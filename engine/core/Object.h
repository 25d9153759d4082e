#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared when the object is really destroyed.
struct ObjectControl {
    Object* object = nullptr;
    int instanceId = 0;
    bool destroyRequested = false;
    // Destroyed at once (DestroyImmediate): taken out of every walk and lookup, and freed as soon as the engine walk
    // in progress (if any) is over.
    bool destroyedAtOnce = false;
};

// Base of scene objects, components and assets: a name and a stable instance id.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    int GetInstanceID() const { return control_->instanceId; }
    const std::shared_ptr<ObjectControl>& Control() const { return control_; }
    // True once Destroy was called; the object still works until the end of the frame.
    bool IsDestroyRequested() const { return control_->destroyRequested; }

    // Registered type name (from the type registry), or the C++ type when unregistered.
    virtual std::string_view TypeName() const;

    // Deferred: the object (a scene object with its subtree, a component or an asset) goes at the end of the frame.
    static void Destroy(Object* object);
    // Deferred by a number of seconds of scaled time.
    static void Destroy(Object* object, float delaySeconds);
    // At once; for the few places that cannot wait for the end of the frame. Called from inside one of the
    // engine's calls, the object is taken out at once and freed when the engine's walk that made the call is over
    // (docs/engine.md, Teardown).
    static void DestroyImmediate(Object* object);

protected:
    friend class RuntimeAccess;
    // Called by the runtime when the object is really going away (before the memory is freed).
    virtual void DestroyNow();

private:
    std::shared_ptr<ObjectControl> control_;
};

// A weak handle to an engine object: reads as null once the object was destroyed, wherever it is stored. T is an
// engine object type, or an interface that components implement (`Ref<IVideoViewer>`): such a handle holds the
// component behind the interface, and reads as null for an implementer that is no engine object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (const Object* held = object ? ObjectOf(object) : nullptr) control_ = held->Control();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!control_ || !control_->object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(control_->object);
        } else {
            return dynamic_cast<T*>(control_->object);
        }
    }
    // The engine object held (for an interface, the component that implements it); null once destroyed.
    Object* Target() const { return control_ ? control_->object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    void Reset() { control_.reset(); }
    // True when the handle once pointed at an object that has since been destroyed.
    bool IsStale() const { return control_ && !control_->object; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static const Object* ObjectOf(T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(object);
        } else {
            return dynamic_cast<const Object*>(object);
        }
    }

    std::shared_ptr<ObjectControl> control_;
};

// Casts an object pointer to a derived type; null when it is not one.
template <class T>
T* Cast(Object* object) {
    return dynamic_cast<T*>(object);
}

}  // namespace engine
