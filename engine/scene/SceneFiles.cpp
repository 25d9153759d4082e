#include "engine/scene/SceneFiles.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>

#include "engine/EngineTypes.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"

#ifndef ULORRA_ASSETS_DIR
#define ULORRA_ASSETS_DIR "assets"
#endif

namespace engine {

struct SceneFileSource::Memory {
    std::map<std::string, std::string> scenes;
    // The documents of the last few scenes read, newest first: a level played again comes back by way of the
    // loading scene, and its document is taken again rather than parsed again. A list, moved about by splicing:
    // assigning one YAML node to another writes into the node assigned to, which is a shared document here.
    struct Recent {
        std::string text;
        YAML::Node document;
    };
    std::list<Recent> recent;
};

namespace {

struct PreparedScene {
    std::string file;
    YAML::Node document;
    // The objects made while checking the scene, detached, handed to the scene by the first build: the check is
    // the build. A later build of the same preparation makes them again from the document.
    BuildOutput made;
    bool madeTaken = false;
};

std::weak_ptr<SceneFileSource> g_installed;

bool ReadText(const std::string& path, std::string& out) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (auto& e : errors) out += (out.empty() ? "" : "\n") + e;
    return out;
}

}  // namespace

bool IsValidSceneName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

SceneFileSource::SceneFileSource(std::string scenesDir)
    : dir_(std::move(scenesDir)), memory_(std::make_shared<Memory>()) {}

void SceneFileSource::AddText(const std::string& name, std::string yamlText) {
    memory_->scenes[name] = std::move(yamlText);
}

bool SceneFileSource::Find(const std::string& name, std::string& path, int& buildIndex) {
    if (!IsValidSceneName(name)) return false;
    auto& list = Scenes::BuildScenes();
    auto it = std::find(list.begin(), list.end(), name);
    buildIndex = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    if (memory_->scenes.count(name)) {
        path = name + ".yaml";
        return true;
    }
    std::string file = dir_ + "/" + name + ".yaml";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    path = file;
    return true;
}

std::shared_ptr<void> SceneFileSource::Prepare(const std::string& name, std::string& error) {
    std::string path;
    int index = -1;
    if (!Find(name, path, index)) {
        error = "no scene file '" + name + ".yaml'";
        return nullptr;
    }
    std::string text;
    if (auto it = memory_->scenes.find(name); it != memory_->scenes.end()) {
        text = it->second;
    } else if (!ReadText(path, text)) {
        error = path + ": cannot be read";
        return nullptr;
    }
    auto prepared = std::make_shared<PreparedScene>();
    prepared->file = path;
    ReadContext ctx;
    ctx.file = path;
    constexpr size_t RECENT_SCENES = 3;
    auto& recent = memory_->recent;
    auto seen = std::find_if(recent.begin(), recent.end(), [&](const Memory::Recent& r) { return r.text == text; });
    if (seen != recent.end()) {
        recent.splice(recent.begin(), recent, seen);
        prepared->document.reset(seen->document);
    } else {
        if (!ParseYamlShared(text, ctx, prepared->document)) {
            error = JoinErrors(ctx.errors);
            return nullptr;
        }
        recent.emplace_front(Memory::Recent{std::move(text), prepared->document});
        if (recent.size() > RECENT_SCENES) recent.pop_back();
    }
    // A scene of nothing is a file cut short or not written yet: loaded, it would leave the game on a blank
    // screen for good.
    if (!HoldsObjects(prepared)) {
        error = path + ": the scene makes no objects";
        return nullptr;
    }
    // Every check is that of the build itself: the objects are made now, detached, without any call, and kept for
    // the build; a scene with an error is dropped whole and the scene before it stays.
    BuildSceneObjects(prepared->document, ctx, prepared->made);
    if (!ctx.Ok()) {
        error = JoinErrors(ctx.errors);
        return nullptr;
    }
    return prepared;
}

bool SceneFileSource::Build(const std::shared_ptr<void>& prepared, Scene& scene, std::string& error) {
    auto p = std::static_pointer_cast<PreparedScene>(prepared);
    if (!p) {
        error = "nothing was prepared";
        return false;
    }
    if (!p->madeTaken) {
        p->madeTaken = true;
        PlaceInScene(p->made, scene);
        return true;
    }
    ReadContext ctx;
    ctx.file = p->file;
    BuildOutput out;
    out.scene = &scene;
    if (!BuildSceneObjects(p->document, ctx, out)) {
        error = JoinErrors(ctx.errors);
        return false;
    }
    return true;
}

bool SceneFileSource::HoldsObjects(const std::shared_ptr<void>& prepared) {
    auto p = std::static_pointer_cast<PreparedScene>(prepared);
    if (!p || !p->document.IsMap()) return false;
    const YAML::Node& document = p->document;
    // A key a const mapping lacks gives a node that is not defined, and asking its kind throws.
    const YAML::Node objects = document["objects"];
    return objects.IsDefined() && objects.IsSequence() && objects.size() > 0;
}

void InstallSceneFiles(const std::string& assetsDir) {
    RegisterEngineTypes(TypeRegistry::Get());
    Resources::SetRoot(assetsDir + "/resources");
    auto source = std::make_shared<SceneFileSource>(assetsDir + "/scenes");
    g_installed = source;
    Scenes::SetSource(source);
}

bool RegisterSceneText(const std::string& name, const std::string& yamlText) {
    if (!IsValidSceneName(name)) return false;
    auto source = g_installed.lock();
    if (!source || Scenes::Source() != source.get()) {
        RegisterEngineTypes(TypeRegistry::Get());
        source = std::make_shared<SceneFileSource>(std::string(ULORRA_ASSETS_DIR) + "/scenes");
        g_installed = source;
        Scenes::SetSource(source);
    }
    source->AddText(name, yamlText);
    return true;
}

}  // namespace engine
