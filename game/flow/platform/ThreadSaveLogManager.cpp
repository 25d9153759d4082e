/*
 * Moves log lines from worker threads to the engine log through a static queue guarded by
 * queueLock. Log appends from the calling thread, and Update on the registered manager drains what
 * has gathered. A manager is registered by Instance or by its own Start, whichever runs first, and
 * both go through SetUp.
 */
#include "game/flow/platform/ThreadSaveLogManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

ThreadSaveLogManager* ThreadSaveLogManager::Instance() {
    // A manager already marked for destruction counts as gone, so a replacement is found or made.
    if (ThreadSaveLogManager* live = instance.Get(); live && !live->IsDestroyRequested()) return live;
    ThreadSaveLogManager* manager = engine::FindObjectOfType<ThreadSaveLogManager>();
    if (!manager) manager = engine::GameObject::Create(OBJECT_NAME)->AddComponent<ThreadSaveLogManager>();
    instance = manager;
    manager->SetUp();
    return manager;
}

void ThreadSaveLogManager::Log(std::string message) {
    std::lock_guard lock(queueLock);
    debugQueue.push_back(std::move(message));
}

void ThreadSaveLogManager::Start() {
    // A manager that Instance has already registered matches neither branch, so its Start changes
    // nothing.
    if (!instance || instance->IsDestroyRequested()) {
        instance = this;
        SetUp();
    } else if (instance.Get() != this) {
        engine::Logger::Warning("Multiple ThreadSaveLogManagers in scene.");
        engine::Object::Destroy(this);
    }
}

void ThreadSaveLogManager::SetUp() {
    if (setUp) return;
    setUp = true;
    engine::DontDestroyOnLoad(this);
}

void ThreadSaveLogManager::Update() {
    // A duplicate may still get a frame before its destruction takes effect; it must not drain the
    // queue.
    if (instance.Get() != this) return;
    // Taken under the lock as one batch, written outside it, so a slow log never holds up the workers.
    std::deque<std::string> lines;
    {
        std::lock_guard lock(queueLock);
        lines.swap(debugQueue);
    }
    for (const std::string& line : lines) engine::Logger::Info(line);
}

void ThreadSaveLogManager::ResetStatics() {
    {
        std::lock_guard lock(queueLock);
        debugQueue.clear();
    }
    instance = nullptr;
}

void ThreadSaveLogManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ThreadSaveLogManager, Behaviour>("ThreadSaveLogManager");
}
