#include "engine/registry/YamlIo.h"

#include <unordered_map>
#include <unordered_set>

#include <yaml-cpp/depthguard.h>

namespace engine {
namespace {
// Deeper nesting than this is certainly not a scene; it also keeps our own recursion bounded.
constexpr int MAX_DEPTH = 128;
// Merge chains ("<<" inside merged maps) deeper than this are treated as a loop.
constexpr int MAX_MERGE_DEPTH = 32;
}  // namespace

int LineOf(const YAML::Node& node) {
    if (!node.IsDefined()) return 0;
    YAML::Mark mark = node.Mark();
    return mark.line >= 0 ? mark.line + 1 : 0;
}

std::string ScalarText(const YAML::Node& node) { return node.IsScalar() ? node.Scalar() : std::string(); }

bool ReadContext::Fail(const YAML::Node& at, std::string_view message) { return Fail(LineOf(at), message); }

bool ReadContext::Fail(int line, std::string_view message) {
    // One broken value can cascade; the first few errors are what a reader needs.
    if (errors.size() < 50) errors.push_back(file + ":" + std::to_string(line) + ": " + std::string(message));
    return false;
}

bool ReadContext::Spend(const YAML::Node& at) {
    if (--budget < 0) {
        if (budget == -1) Fail(at, "the file is too large (aliases expand to too many values)");
        return false;
    }
    if (depth > MAX_DEPTH) return Fail(at, "values are nested too deeply");
    return true;
}

void ReadContext::RunDeferred() {
    // Resolving may queue more (nested references); run until none are left.
    for (size_t i = 0; i < deferred.size(); ++i) {
        auto call = std::move(deferred[i]);
        call(*this);
    }
    deferred.clear();
}

namespace {

// The names met so far: a scan of a short list for the few keys of most mappings, a hash set for long ones.
class KeySet {
public:
    // False when the name was there already.
    bool Insert(const std::string& name) {
        if (set_.empty()) {
            for (const std::string* k : list_)
                if (*k == name) return false;
            if (list_.size() < SHORT) {
                list_.push_back(&name);
                return true;
            }
            for (const std::string* k : list_) set_.insert(*k);
        }
        return set_.insert(name).second;
    }

private:
    static constexpr size_t SHORT = 24;
    // The names live in the document's nodes, which outlive the walk over the mapping.
    std::vector<const std::string*> list_;
    std::unordered_set<std::string> set_;
};

bool CollectEntries(const YAML::Node& map, ReadContext& ctx, std::vector<MapEntry>& out, KeySet& seen, int mergeDepth) {
    if (!ctx.Spend(map)) return false;
    if (!map.IsMap()) return ctx.Fail(map, "expected a mapping");
    if (mergeDepth > MAX_MERGE_DEPTH) return ctx.Fail(map, "merge keys nest too deeply (a loop?)");
    std::vector<YAML::Node> merges;
    KeySet own;
    bool ok = true;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const YAML::Node key = it->first;
        if (!ctx.Spend(key)) return false;
        if (!key.IsScalar()) {
            ok = ctx.Fail(key, "keys must be plain names");
            continue;
        }
        const std::string& name = key.Scalar();
        if (name == "<<" && key.Tag() != "tag:yaml.org,2002:str") {
            merges.push_back(it->second);
            continue;
        }
        if (!own.Insert(name)) {
            ok = ctx.Fail(key, "the key '" + name + "' appears twice");
            continue;
        }
        // Keys already present (explicit, or from an earlier merge) win.
        if (seen.Insert(name)) out.push_back({name, key, it->second});
    }
    for (const YAML::Node& merge : merges) {
        if (merge.IsSequence()) {
            for (size_t i = 0; i < merge.size(); ++i)
                ok = CollectEntries(merge[i], ctx, out, seen, mergeDepth + 1) && ok;
        } else if (merge.IsMap()) {
            ok = CollectEntries(merge, ctx, out, seen, mergeDepth + 1) && ok;
        } else {
            ok = ctx.Fail(merge, "a merge key needs a mapping or a list of mappings");
        }
    }
    return ok;
}

}  // namespace

bool MapEntries(const YAML::Node& map, ReadContext& ctx, std::vector<MapEntry>& out) {
    out.clear();
    KeySet seen;
    return CollectEntries(map, ctx, out, seen, 0);
}

bool ParseYaml(const std::string& text, ReadContext& ctx, YAML::Node& out) {
    try {
        out = YAML::Load(text);
        return true;
    } catch (const YAML::DeepRecursion& e) {
        // The parser reports its depth limit with a misleading "bad file".
        return ctx.Fail(e.mark.line >= 0 ? e.mark.line + 1 : 0, "nested too deeply");
    } catch (const YAML::ParserException& e) {
        return ctx.Fail(e.mark.line >= 0 ? e.mark.line + 1 : 0, "YAML syntax error: " + e.msg);
    } catch (const YAML::Exception& e) {
        return ctx.Fail(e.mark.line >= 0 ? e.mark.line + 1 : 0, "cannot read the YAML: " + e.msg);
    } catch (const std::exception& e) {
        return ctx.Fail(0, std::string("cannot read the YAML: ") + e.what());
    }
}

bool ParseYamlShared(const std::string& text, ReadContext& ctx, YAML::Node& out) {
    // Keyed by the text itself, so a file written anew is parsed anew. A document is kept from the second time its
    // text is read: a scene played once costs no memory (a parsed document takes tens of times its text), while
    // what is read again (a level played again, the templates and clips many levels share, every file of an engine
    // started again in the same process) is parsed once. Bounded: a process that reads more than the game's own
    // files (a tool going over many) starts the cache again when it is full.
    struct Cache {
        std::unordered_map<std::string, YAML::Node> documents;
        std::unordered_set<size_t> seenOnce;
        size_t bytes = 0;
    };
    constexpr size_t MAX_BYTES = 8u << 20;
    static Cache cache;
    // reset() rebinds `out`; assigning would write the document into whatever `out` held.
    if (auto it = cache.documents.find(text); it != cache.documents.end()) {
        out.reset(it->second);
        return true;
    }
    YAML::Node parsed;
    if (!ParseYaml(text, ctx, parsed)) return false;
    out.reset(parsed);
    if (cache.seenOnce.insert(std::hash<std::string>{}(text)).second) return true;
    if (cache.bytes + text.size() > MAX_BYTES) {
        cache.documents.clear();
        cache.seenOnce.clear();
        cache.bytes = 0;
    }
    cache.bytes += text.size();
    cache.documents.emplace(text, parsed);
    return true;
}

}  // namespace engine
