#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/cheats/Cheat.h"
#include "engine/resources/ScriptableAsset.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Cheats {

// The catalogue of developer cheats, a data record at "Cheats/Data": methods named by qualified type name and
// method name. Only methods of registered types that the type registry lists can be named.
class CheatData : public engine::ScriptableAsset {
public:
    static constexpr std::string_view EXTENSION = ".asset";
    static constexpr std::string_view DATA_RESOURCE_PATH = "Cheats/Data";
    static constexpr std::string_view RESOURCES_PATH = "Assets/Resources";

    struct MethodData {
        std::string typeName;
        std::string methodName;
        std::string category;
        // The method's own name when empty.
        std::string cheatName;
        static void RegisterType(engine::TypeRegistry& registry);
    };

    // The loaded catalogue (loaded again when missing), or null.
    static CheatData* Instance();
    static CheatData* GetInstance();

    // The loaded catalogue's cheats by lower-case name (empty without a catalogue).
    static std::map<std::string, Cheat> LoadCheats();
    // The cheats of one catalogue: entries whose type or method is unknown are skipped without a message; of two
    // entries with the same name in any letter case the first is kept. A method name that several methods of the
    // type share throws Reflection::AmbiguousMatchError, and no table is made.
    static std::map<std::string, Cheat> LoadCheats(const CheatData& data);

    std::vector<MethodData> serializedMethods;
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Cheats
