#include "game/common/Log.h"

#include "engine/core/Logger.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

void Log::Debug(std::string_view message) {
    if (!engine::Application::IsDebugBuild()) {
        // A bool setting is an int entry; any non-zero value means on.
        if (engine::PreferenceStore::GetInt(DEBUG_KEY, 0) == 0) return;
    }
    engine::Logger::Info(message);
}
