#pragma once

// The picture asset lives with the renderer; the GUI and the video player keep using it from here.
#include "engine/rendering/textures/Texture2D.h"
