#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

// Registers the resources loader of YAML files: "object:" an object template (detached, never getting calls),
// "type:" a data record of a registered asset type. Before every other loader.
void RegisterYamlResources();

// Where a resource-format YAML file comes from, for ReadYamlAsset.
struct YamlAssetSource {
    // Names the file in errors ("file:line: message") and, while it is being made, marks it in progress.
    std::string file;
    // A data record's name.
    std::string name;
    // Called with a data record before its fields are read, so that it may refer to itself; may be empty. The
    // caller forgets it again when the read fails.
    std::function<void(Object*)> remember;
};

// Reads a resource-format YAML file: an object template ("object:" alone) or a data record ("type:" and the
// type's fields). The made object belongs to the runtime. Null with the errors for a broken file, and for one
// that refers back to itself while it is being made.
Object* ReadYamlAsset(const YamlAssetSource& source, const std::string& text, std::vector<std::string>& errors);

}  // namespace engine
