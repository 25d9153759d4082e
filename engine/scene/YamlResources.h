#pragma once

namespace engine {

// Registers the resources loader of YAML files: "object:" an object template (detached, never getting calls),
// "type:" a data record of a registered asset type. Before every other loader.
void RegisterYamlResources();

}  // namespace engine
