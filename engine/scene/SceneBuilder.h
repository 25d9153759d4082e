#pragma once

#include <memory>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/YamlIo.h"

namespace engine {

// Where objects made from data go: into a scene (owned by the runtime), or detached (templates and checks, owned
// here until handed over).
struct BuildOutput {
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> detached;
    std::vector<GameObject*> roots;
    std::vector<GameObject*> all;  // creation order, parents first
};

// A scene document: a mapping with "objects:" (a list of objects). Errors go to ctx.
bool BuildSceneObjects(const YAML::Node& document, ReadContext& ctx, BuildOutput& out);
// Hands objects built detached to `scene`: its roots become the scene's roots, the runtime owns every object, and
// creation orders are given in build order (each object, then its components), as a build into the scene gives
// them. No creation calls. `out` is left empty.
void PlaceInScene(BuildOutput& out, Scene& scene);
// One object with its children (a template's "object:").
GameObject* BuildObject(const YAML::Node& node, Transform* parent, ReadContext& ctx, BuildOutput& out);
// A deep copy of an object tree: tag, layer, active flags, local transforms and every registered component's
// fields; references into the tree point at the copies. No creation calls.
GameObject* CopyObjectTree(const GameObject* original, Transform* parent, BuildOutput& out);

// Writes an object with its children and components (every registered field) as a scene file spells it. Objects
// in the tree get ids ("o1", "o2", ...) so references between them survive.
YAML::Node WriteGameObject(const GameObject* object);
// A whole scene document for the given roots.
YAML::Node WriteScene(const std::vector<const GameObject*>& roots);
std::string EmitYaml(const YAML::Node& node);

}  // namespace engine
