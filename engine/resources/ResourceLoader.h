#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

// A file found for a resource path.
struct ResourceFile {
    std::string path;       // the resource path, without extension ("Textures/Logo")
    std::string name;       // its last part, the asset's name ("Logo")
    std::string file;       // the file for error lines, relative to the assets folder ("resources/Textures/Logo.png")
    std::string extension;  // with the dot (".png")
    std::vector<uint8_t> bytes;
    // Caches the asset for this file before it is complete, so that reading it may reach it again (a record that
    // refers to itself). Should the load still fail, the cache forgets it again.
    std::function<void(Object* asset)> remember;
};

// Reads one kind of resource file (images, fonts, sounds, meshes, clips, text, YAML). Each backend registers a
// loader for the extensions it reads with Resources::RegisterLoader; a loader that needs its backend finds it through
// Runtime::Get().Backends() when it loads, never by keeping a pointer, since backends die with their runtime.
struct ResourceLoader {
    // Unique; registering the same name again replaces the loader in its place.
    std::string name;
    // With the dot, in the order they are tried (".png", ".jpg").
    std::vector<std::string> extensions;
    // The asset type made. Object: the file's content decides (YAML holds templates and records of any type).
    std::type_index makes = typeid(Object);
    // Makes the asset, owned by the runtime (Runtime::Own), or returns null and adds "file:line: message" lines to
    // `errors` when the file is broken. A null result without errors means "not mine" and the search goes on.
    std::function<Object*(const ResourceFile& file, std::vector<std::string>& errors)> load;
    // Loaders are tried by this, lower first, then in the order they were registered.
    int order = 0;
};

}  // namespace engine
