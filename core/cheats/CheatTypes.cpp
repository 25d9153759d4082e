#include "core/cheats/CheatTypes.h"

#include "core/cheats/CheatData.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Cheats {

void RegisterCheatTypes(engine::TypeRegistry& registry) {
    registry.Register<CheatData::MethodData>("CheatData.MethodData")
        .Qualified("CorvaneCore.Cheats.CheatData+MethodData", "CorvaneCore")
        .Field("typeName", &CheatData::MethodData::typeName)
        .Field("methodName", &CheatData::MethodData::methodName)
        .Field("category", &CheatData::MethodData::category)
        .Field("cheatName", &CheatData::MethodData::cheatName);
    registry.Register<CheatData, engine::ScriptableAsset>("CheatData")
        .Qualified("CorvaneCore.Cheats.CheatData", "CorvaneCore")
        .Field("serializedMethods", &CheatData::serializedMethods);
}

}  // namespace CorvaneCore::Cheats
