// Feeds arbitrary text to the JSON records the game reads: a stored metadata entry (its type and value, and the
// value made into what the type names, records of every registered type included) and the asset system's
// initialiser list. Each is read or refused with its own error; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Registration.h"
#include "core/assets/AssetInitialization.h"
#include "core/persistence/MetadataBase.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::Logger::SetEchoToStderr(false);
        engine::Runtime::Create();
        app::RegisterAllTypes();
        return true;
    }();
    (void)ready;
    using CorvaneCore::Persistence::MetadataBase;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    MetadataBase::Data entry;
    std::string error;
    if (MetadataBase::Data::FromString(text, entry, &error)) {
        try {
            (void)entry.ToObject();
        } catch (const CorvaneCore::Persistence::MetadataConversionError&) {
        }
        // What was read is written back as a text that reads as the same entry.
        MetadataBase::Data again;
        if (!MetadataBase::Data::FromString(entry.ToString(), again) || again.type != entry.type ||
            again.value != entry.value) {
            __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }

    CorvaneCore::Assets::AssetInitializerLoadOrder order;
    error.clear();
    if (!CorvaneCore::Assets::AssetInitializerLoadOrder::FromText(std::string(text), order, error)) {
        if (error.empty() || !order.initializers.empty()) __builtin_trap();
    } else {
        for (const auto& initializer : order.Initializers()) (void)initializer.CreateInstance();
    }
    return 0;
}
