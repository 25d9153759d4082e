#pragma once

namespace engine {
class GameObject;
}

// Switches off every renderer of an invisible marker and its children. Until the engine draws, markers have
// nothing to hide; the call sites stay where the markers need them.
void HideRenderers(engine::GameObject* marker);
