#pragma once

namespace engine {

class TypeRegistry;

// Registers Texture2D, GUIStyle with its parts and the text enumerations, so scene data can hold styles.
void RegisterGuiTypes(TypeRegistry& registry);

}  // namespace engine
