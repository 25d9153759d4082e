#pragma once

#include <vector>

#include "core/state/ReferenceId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Reference {

// The reference tables shared by all scenes (the data asset "Reference/Global"). Position i of a table has the
// id ~i (-1 for the first, -128 for the 128th); later positions cannot be named.
class GlobalReferences : public engine::Object {
public:
    std::vector<engine::Ref<engine::Object>> objects;
    std::vector<engine::Ref<engine::GameObject>> prefabs;
    std::vector<engine::Ref<engine::Object>> materials;
    std::vector<engine::Ref<engine::Object>> textures;

    // id = 0 and false for a null or destroyed object or one not in the table.
    bool TryGetId(const engine::Object* obj, State::ReferenceId& id) const { return TryGetIdIn(objects, obj, id); }
    bool TryGetId(const engine::GameObject* gameObject, State::ReferenceId& id) const {
        return TryGetIdIn(prefabs, gameObject, id);
    }
    bool TryGetMaterialId(const engine::Object* material, State::ReferenceId& id) const {
        return TryGetIdIn(materials, material, id);
    }
    bool TryGetTextureId(const engine::Object* texture, State::ReferenceId& id) const {
        return TryGetIdIn(textures, texture, id);
    }

    // obj = null and false for id 0 or above, or an id past the table's end.
    bool TryGet(State::ReferenceId id, engine::Object*& obj) const { return TryGetIn(objects, id, obj); }
    bool TryGet(State::ReferenceId id, engine::GameObject*& gameObject) const {
        return TryGetIn(prefabs, id, gameObject);
    }
    bool TryGetMaterial(State::ReferenceId id, engine::Object*& material) const {
        return TryGetIn(materials, id, material);
    }
    bool TryGetTexture(State::ReferenceId id, engine::Object*& texture) const {
        return TryGetIn(textures, id, texture);
    }

    // ~index for 0..127; otherwise the error "Index {0} is not within id range" and 0.
    static State::ReferenceId IndexToId(int index);
    static int IdToIndex(State::ReferenceId id) { return ~static_cast<int>(id); }

private:
    template <class T, class U>
    static bool TryGetIdIn(const std::vector<engine::Ref<T>>& table, const U* obj, State::ReferenceId& id) {
        id = 0;
        if (obj == nullptr || obj->Control()->object == nullptr) return false;
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].Get() == obj) {
                // Past the addressable positions the id is 0 (with an error), and the object still counts as found.
                id = IndexToId(static_cast<int>(i));
                return true;
            }
        }
        return false;
    }

    template <class T, class U>
    static bool TryGetIn(const std::vector<engine::Ref<T>>& table, State::ReferenceId id, U*& obj) {
        obj = nullptr;
        if (id >= 0) return false;
        const int index = IdToIndex(id);
        if (index >= static_cast<int>(table.size())) return false;
        obj = table[static_cast<size_t>(index)].Get();
        return true;
    }

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Reference
