#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "scene-components/identifiable/IIdentifiable.h"
#include "scene-components/identifiable/Identifier.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Identifiable {
class StateBehaviour;
}

namespace CorvaneCore::LegacyManagers {

// The scene's registry of identifiable components: a map from identifier to component, and the list of registered
// state behaviours in registration order (the directory a state capture would walk). Made on first use as the
// object "IdentifiableManager" under "Managers (Scene)", or placed in a scene; it is not kept across scene loads.
//
// Everything it holds is a weak handle: an entry whose component was destroyed reads as null (the list keeps such
// entries in their place; walkers skip them), and a component that registers under the identifier of a destroyed
// one takes its key. Nothing is removed when a component goes, only by the Remove operations. Main thread only.
class IdentifiableManager : public engine::Behaviour {
public:
    static constexpr std::string_view OBJECT_NAME = "IdentifiableManager";
    static constexpr std::string_view MULTIPLE_MANAGERS_WARNING = "Multiple Identifiable Manager Managers in scene.";
    static constexpr std::size_t STATE_BEHAVIOUR_CAPACITY = 4096;

    // One map entry: the component as an engine object (for its liveness) and as an identifiable.
    struct Entry {
        engine::Ref<engine::Object> object;
        Identifiable::IIdentifiable* identifiable = nullptr;
        // The identifiable while its component lives (a component being destroyed works until the end of the
        // frame, as everywhere), else null.
        Identifiable::IIdentifiable* Live() const;
    };

    // The scene's manager, found or made.
    static IdentifiableManager* Instance();
    static void EnsureExistence();

    // Registration; the result is dropped (see AddInternal).
    static void Add(Identifiable::StateBehaviour* behaviour);
    static void Add(Identifiable::IIdentifiable* identifiable);
    // Refuses the identifiers 0, -1 and -32768, a key held by a live component (the first registration wins) and
    // anything that is not an engine object; replaces an entry whose component was destroyed; true when stored.
    bool AddInternal(Identifiable::IIdentifiable* identifiable);
    // The same; a stored state behaviour is also appended to the state list.
    bool AddInternal(Identifiable::StateBehaviour* behaviour);

    // Takes the behaviour out of the state list and its map entry out of the map. A map entry is only removed when
    // it holds this very component, so a component that was refused cannot unregister the one that holds its key.
    static void Remove(Identifiable::StateBehaviour* behaviour);
    static void Remove(Identifiable::IIdentifiable* identifiable);

    // The live component under the identifier when it is a T, else null.
    template <class T>
    static T* Get(Identifiable::Identifier identifier) {
        return Get<T>(static_cast<int16_t>(identifier));
    }
    template <class T>
    static T* Get(int16_t identifier) {
        return Instance()->GetInternal<T>(identifier);
    }
    template <class T>
    T* GetInternal(int16_t identifier) const {
        auto it = identifiables.find(identifier);
        if (it == identifiables.end()) return nullptr;
        return dynamic_cast<T*>(it->second.Live());
    }

    // The state list itself (not a copy), in registration order; destroyed behaviours read as null in it.
    static std::vector<engine::Ref<Identifiable::StateBehaviour>>& StateBehaviours();
    const std::unordered_map<int16_t, Entry>& Identifiables() const { return identifiables; }

    // The first manager to reach its first frame while none is the instance becomes it; a later one warns and
    // removes only its own component.
    void Start() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    // A fresh map and list, and the manager hung under "Managers (Scene)"; once per manager.
    void Initialize();

    std::unordered_map<int16_t, Entry> identifiables;
    std::vector<engine::Ref<Identifiable::StateBehaviour>> stateBehaviours;
    bool initialized_ = false;

    static engine::Ref<IdentifiableManager> instance;
};

}  // namespace CorvaneCore::LegacyManagers
