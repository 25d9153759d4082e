/*
 * Registers the GUI's data types in one call, starting with the textures and enumerations and
 * ending with the style struct whose fields are built from them.
 */
#include "engine/gui/GuiTypes.h"

#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterGuiTypes(TypeRegistry& registry) {
    Texture::RegisterType(registry);
    Texture2D::RegisterType(registry);
    registry.Enum<TextAnchor>("TextAnchor", TEXT_ANCHOR_NAMES);
    registry.Enum<TextClipping>("TextClipping", TEXT_CLIPPING_NAMES);
    RectOffset::RegisterType(registry);
    GUIStyleState::RegisterType(registry);
    GUIStyle::RegisterType(registry);
}

}  // namespace engine
