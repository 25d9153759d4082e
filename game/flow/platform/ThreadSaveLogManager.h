#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

// Takes log lines from any thread and writes them to the engine log from the main thread, at the manager's next
// frame, in the order they were queued. The queue exists apart from the manager, so a worker that logs before the
// manager is made only queues its line; making the manager (a scene object) is the main thread's business.
class ThreadSaveLogManager : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "ThreadSaveLogManager";

    // The live manager, else the first in the open scenes, else a new object; kept across scene loads.
    // Main thread only.
    static ThreadSaveLogManager* Instance();
    // Any thread.
    static void Log(std::string message);
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    void Start() override;
    void Update() override;

private:
    void SetUp();

    static inline std::mutex queueLock;
    static inline std::deque<std::string> debugQueue;
    bool setUp = false;
    static inline engine::Ref<ThreadSaveLogManager> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
