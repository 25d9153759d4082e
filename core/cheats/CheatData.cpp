#include "core/cheats/CheatData.h"

#include "core/persistence/InvariantText.h"
#include "core/reflection/ReflectionUtility.h"
#include "engine/resources/Resources.h"

namespace CorvaneCore::Cheats {
namespace {

engine::Ref<CheatData>& Stored() {
    static engine::Ref<CheatData> instance;
    return instance;
}

}  // namespace

CheatData* CheatData::GetInstance() { return engine::Resources::Load<CheatData>(DATA_RESOURCE_PATH); }

CheatData* CheatData::Instance() {
    engine::Ref<CheatData>& instance = Stored();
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
        const engine::MethodInfo* method = engine::TypeRegistry::Get().FindMethod(type, entry.methodName);
        if (!method) continue;
        std::string name = entry.cheatName.empty() ? method->name : entry.cheatName;
        std::string key = Persistence::InvariantText::ToLower(name);
        if (cheats.count(key)) continue;
        // Location names the type that declares the method (a base for an inherited one).
        cheats.emplace(key, Cheat(name, entry.category, method->owner ? *method->owner : *type, *method));
    }
    return cheats;
}

}  // namespace CorvaneCore::Cheats
