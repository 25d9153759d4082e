#pragma once

#include "engine/core/Behaviour.h"

// Marks the object that shows a movie's picture; the video player does the work.
class PlayMovieTexture : public engine::Behaviour {};
