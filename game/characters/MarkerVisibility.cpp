/*
 * Gives JumpTarget and SleepwalkerCheckpoint one shared hiding call, which currently has an empty
 * body.
 */
#include "game/characters/MarkerVisibility.h"

#include "engine/core/GameObject.h"

void HideRenderers(engine::GameObject*) {}
