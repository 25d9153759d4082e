#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <yaml-cpp/yaml.h>

namespace engine {

class Object;
class GameObject;

// The state of reading one file: where errors point, the file's local ids, and references resolved at the end.
struct ReadContext {
    std::string file;
    std::vector<std::string> errors;
    // Local ids of the objects made from this file so far.
    std::unordered_map<std::string, GameObject*> ids;
    // Run once every object of the file exists (references by id).
    std::vector<std::function<void(ReadContext&)>> deferred;
    // Nesting depth and the number of nodes still allowed: aliases can make small files huge.
    int depth = 0;
    long budget = 1'000'000;
    // Objects made from this file; a cap so that aliased subtrees cannot make millions.
    int objects = 0;

    // Records "file:line: message" and returns false.
    bool Fail(const YAML::Node& at, std::string_view message);
    bool Fail(int line, std::string_view message);
    bool Ok() const { return errors.empty(); }
    // Counts one visited node; false (with an error) once the file is too big or too deep.
    bool Spend(const YAML::Node& at);
    void RunDeferred();
};

// The state of writing: ids given to the written objects, and resource paths of loaded resources.
struct WriteContext {
    std::unordered_map<const Object*, std::string> ids;
};

// The 1-based line of a node, 0 when unknown.
int LineOf(const YAML::Node& node);
// A scalar's text (empty for other nodes).
std::string ScalarText(const YAML::Node& node);

struct MapEntry {
    std::string key;
    YAML::Node keyNode;
    YAML::Node value;
};

// The entries of a mapping with merge keys ("<<") resolved: explicit keys win over merged ones, earlier merged maps
// over later ones. Nothing is modified (aliased nodes are shared). False with an error for a non-mapping, a
// non-scalar key or a repeated key.
bool MapEntries(const YAML::Node& map, ReadContext& ctx, std::vector<MapEntry>& out);
// Parses text; false with "file:line: message" for a syntax error.
bool ParseYaml(const std::string& text, ReadContext& ctx, YAML::Node& out);
// As ParseYaml, but a text read again in this process gives the document parsed before: scene files, templates
// and clips are read by every engine the process starts and again when a level is played again, and parsing them
// was most of a load. The document is shared with every other reader of the same text, so it is only read
// (through const nodes: a missing key asked of a writable node is added to it), and a node bound to it is never
// assigned to (assignment writes the other node into it; rebind with reset()). Texts that do not parse are parsed
// again each time, for their errors.
bool ParseYamlShared(const std::string& text, ReadContext& ctx, YAML::Node& out);

}  // namespace engine
