#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// Marks the object that shows a movie's picture; the video player does the work.
class PlayMovieTexture : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
