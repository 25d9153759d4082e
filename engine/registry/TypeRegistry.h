#pragma once
// The type registry with the reading and writing of values: the builder (engine/registry/TypeBuilder.h), the value
// traits of every field type (engine/registry/FieldTraits.h) and the YAML reading state.

#include <yaml-cpp/yaml.h>

#include "engine/registry/FieldTraits.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/YamlIo.h"
