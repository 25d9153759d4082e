#include "core/cheats/CheatData.h"

#include <vector>

#include "core/persistence/InvariantText.h"
#include "core/reflection/ReflectionErrors.h"
#include "core/reflection/ReflectionUtility.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/resources/Resources.h"

namespace CorvaneCore::Cheats {
namespace {

engine::Ref<CheatData>& StoredCheats() {
    static engine::Ref<CheatData> instance;
    return instance;
}

// The type's method of that name. The registry keeps one method per name and type, and a type's own method
// stands in for a base's of the same call; but methods of different calls that share the name along the chain (or
// its interfaces) cannot name one cheat. That is a mistake in the catalogue, so it is thrown.
void CollectNamed(const engine::TypeInfo* type, const std::string& name, std::vector<const engine::MethodInfo*>& out,
                  int depth) {
    for (const engine::TypeInfo* t = type; t && depth < 64; t = t->Base(), ++depth) {
        for (const engine::MethodInfo& m : t->methods)
            if (m.name == name) out.push_back(&m);
        for (const auto& i : t->interfaces)
            if (const engine::TypeInfo* it = engine::TypeRegistry::Get().Find(i); it && it != t)
                CollectNamed(it, name, out, depth + 1);
    }
}

const engine::MethodInfo* FindSingleMethod(const engine::TypeInfo& type, const std::string& name) {
    const engine::MethodInfo* method = engine::TypeRegistry::Get().FindMethod(&type, name);
    if (!method) return nullptr;
    std::vector<const engine::MethodInfo*> named;
    CollectNamed(&type, name, named, 0);
    int calls = 0;
    for (size_t i = 0; i < named.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j)
            seen = named[j]->argType == named[i]->argType && named[j]->isStatic == named[i]->isStatic;
        calls += !seen;
    }
    if (calls > 1)
        throw Reflection::AmbiguousMatchError("Ambiguous match found: " + std::to_string(calls) + " methods named " +
                                              name + " in " + type.ShortName());
    return method;
}

}  // namespace

CheatData* CheatData::GetInstance() { return engine::Resources::Load<CheatData>(DATA_RESOURCE_PATH); }

CheatData* CheatData::Instance() {
    engine::Ref<CheatData>& instance = StoredCheats();
    if (!instance) instance = GetInstance();
    return instance.Get();
}

std::map<std::string, Cheat> CheatData::LoadCheats() {
    CheatData* data = Instance();
    return data ? LoadCheats(*data) : std::map<std::string, Cheat>();
}

std::map<std::string, Cheat> CheatData::LoadCheats(const CheatData& data) {
    std::map<std::string, Cheat> cheats;
    for (const MethodData& entry : data.serializedMethods) {
        const engine::TypeInfo* type = Reflection::ReflectionUtility::GetType(entry.typeName);
        if (!type) continue;
        const engine::MethodInfo* method = FindSingleMethod(*type, entry.methodName);
        if (!method) continue;
        std::string name = entry.cheatName.empty() ? method->name : entry.cheatName;
        std::string key = Persistence::InvariantText::ToLower(name);
        if (cheats.count(key)) continue;
        // Location names the type that declares the method (a base for an inherited one).
        cheats.emplace(key, Cheat(name, entry.category, method->owner ? *method->owner : *type, *method));
    }
    return cheats;
}

void CheatData::MethodData::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CheatData::MethodData>("CheatData.MethodData")
        .Qualified("CorvaneCore.Cheats.CheatData+MethodData", "CorvaneCore")
        .Field("typeName", &CheatData::MethodData::typeName)
        .Field("methodName", &CheatData::MethodData::methodName)
        .Field("category", &CheatData::MethodData::category)
        .Field("cheatName", &CheatData::MethodData::cheatName);
}

void CheatData::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CheatData, engine::ScriptableAsset>("CheatData")
        .Qualified("CorvaneCore.Cheats.CheatData", "CorvaneCore")
        .Field("serializedMethods", &CheatData::serializedMethods);
}

}  // namespace CorvaneCore::Cheats
