#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Editor {

// Marks an object whose hierarchy the editing tools keep from being changed. No members; nothing reads it in play.
class HierarchyLock : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Editor
