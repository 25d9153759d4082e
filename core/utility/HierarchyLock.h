#pragma once

#include "engine/core/Behaviour.h"

namespace CorvaneCore::Editor {

// Marks an object whose hierarchy the editing tools keep from being changed. No members; nothing reads it in play.
class HierarchyLock : public engine::Behaviour {};

}  // namespace CorvaneCore::Editor
