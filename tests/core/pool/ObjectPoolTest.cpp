/*
 * Tests the object pool through its static calls: copies of an original are fetched, released and
 * handed out again. The fixture gives its tests a pool manager that belongs to the runtime and is
 * reached through a MainManager, plus one original to copy. A release takes full effect only when
 * a frame runs, so the tests put Frames(1) between releasing a copy and looking at the free ones.
 * The last test stands outside the fixture because it needs a runtime with no manager in it.
 */
#include "core/pool/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/CoreTypes.h"
#include "core/managers/MainManager.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/registry/TypeInfo.h"
#include "support/EngineFixture.h"

using namespace CorvaneCore::Managers;
using namespace CorvaneCore::Managers::ObjectPool;
using engine::GameObject;

namespace {

// Counts its release callbacks, so a test can tell how often the pool notified it apart from how
// often it was stored.
struct TestPoolableObject : PoolableObject {
    int releases = 0;
    void OnRelease() override { ++releases; }
};

class ObjectPoolTest : public testsupport::EngineTest {
protected:
    // The manager goes into the list before Initialize runs, and ManagerInstance is asked only
    // after that.
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterEngineTypes(engine::TypeRegistry::Get());
        CorvaneCore::RegisterCoreTypes(engine::TypeRegistry::Get());
        auto asset = std::make_unique<ObjectPoolManager>();
        // Taken before the move, which leaves the unique_ptr empty; from then on the runtime owns
        // the manager.
        ObjectPoolManager* raw = asset.get();
        engine::Runtime::Get().Own(std::move(asset));
        auto main = std::make_unique<MainManager>();
        main->managerList.emplace_back(raw);
        MainManager* mainRaw = main.get();
        engine::Runtime::Get().Own(std::move(main));
        mainRaw->Initialize();
        pool = ObjectPoolManager::ManagerInstance();
        ASSERT_NE(pool, nullptr);
        original = GameObject::Create("Crate");
        // A scale other than 1 lets a test tell the original's scale from a default one.
        original->GetTransform()->SetLocalScale({2, 2, 2});
    }
    ObjectPoolManager* pool = nullptr;
    GameObject* original = nullptr;
};

// The free copies act as a stack: a goes in first and b second, so the next fetch gives b.
TEST_F(ObjectPoolTest, ReleasedCopiesComeBackLastInFirstOut) {
    GameObject* a = ObjectPoolManager::Fetch(original);
    GameObject* b = ObjectPoolManager::Fetch(original);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "an empty pool makes a new copy each time";
    EXPECT_EQ(a->GetTransform()->Parent(), pool->DefaultParent());
    EXPECT_TRUE(ObjectPoolManager::Release(a));
    EXPECT_TRUE(ObjectPoolManager::Release(b->GetTransform()));  // a component returns its whole object
    // Still handed out for the rest of the frame.
    EXPECT_TRUE(a->ActiveSelf());
    // Release by itself changes neither the active flag nor the checked-out state; the frame below
    // deactivates the copy and moves it under the storage parent.
    EXPECT_TRUE(pool->IsCheckedOut(a));
    Frames(1);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Parent(), pool->StorageParent());
    EXPECT_EQ(pool->FreeCount(original), 2);
    EXPECT_EQ(ObjectPoolManager::Fetch(original), b);
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(ObjectPoolTest, DestroyedFreeCopyIsNeverHandedOut) {
    GameObject* a = ObjectPoolManager::Fetch(original);
    GameObject* b = ObjectPoolManager::Fetch(original);
    ObjectPoolManager::Release(a);
    ObjectPoolManager::Release(b);
    Frames(1);
    // Fetch has to get past the dead entry to reach a. That empties the stack, so the fetch after
    // it makes a new copy.
    engine::Object::Destroy(b);  // the top of the free stack
    Frames(1);
    EXPECT_EQ(ObjectPoolManager::Fetch(original), a);
    GameObject* fresh = ObjectPoolManager::Fetch(original);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
}

TEST_F(ObjectPoolTest, PlacementAndScale) {
    engine::Vector3 p{1, 2, 3};
    GameObject* local = ObjectPoolManager::Fetch(original, p, engine::Quaternion::Identity(), false, nullptr);
    EXPECT_EQ(local->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 2}));
    // Differs from the original's 2, so a scale reset by the second fetch would show.
    local->GetTransform()->SetLocalScale({5, 5, 5});
    ObjectPoolManager::Release(local);
    Frames(1);
    GameObject* world = ObjectPoolManager::Fetch(original, p, engine::Quaternion::Identity(), true, nullptr);
    // The scale check below means something only if this is the same copy that was set to 5.
    EXPECT_EQ(world, local);
    EXPECT_EQ(world->GetTransform()->LocalScale(), (engine::Vector3{5, 5, 5})) << "world placement leaves the scale";
    EXPECT_EQ(world->GetTransform()->Position(), p);
}

TEST_F(ObjectPoolTest, ForeignObjectsAndPoolables) {
    GameObject* stranger = GameObject::Create("Stranger");
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle. The
    // rejected object is gone after one frame.
    engine::Ref<GameObject> strangerRef(stranger);
    EXPECT_FALSE(ObjectPoolManager::Release(stranger));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stranger was not handed out by the pool"));
    Frames(1);
    EXPECT_FALSE(strangerRef);

    // A poolable object made outside the pool joins its original's pool.
    GameObject* loose = GameObject::Create("Loose");
    auto* poolable = loose->AddComponent<TestPoolableObject>();
    // This link tells the pool which original's free copies the object belongs with.
    poolable->originalObject = original;
    EXPECT_TRUE(ObjectPoolManager::Release(poolable));
    EXPECT_TRUE(ObjectPoolManager::Release(poolable)) << "twice in a frame";
    Frames(1);
    // Both releases reach the callback, yet the object is stored once: two releases counted, one
    // free copy.
    EXPECT_EQ(poolable->releases, 2);
    EXPECT_EQ(pool->FreeCount(original), 1);
    EXPECT_EQ(ObjectPoolManager::Fetch(original), loose);
    EXPECT_EQ(ObjectPoolManager::Fetch<engine::Transform>(nullptr), nullptr);
}

TEST_F(ObjectPoolTest, TypedFetchAndClearAll) {
    auto* t = ObjectPoolManager::Fetch<engine::Transform>(original->GetTransform());
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->GetGameObject(), original);
    // Passed as a plain Object, the original's real type is checked at run time; a GameObject is
    // not a Transform, so the answer is null and an error is logged.
    EXPECT_EQ(ObjectPoolManager::Fetch<engine::Transform>(static_cast<engine::Object*>(original)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not of the requested type"));
    GameObject* free = ObjectPoolManager::Fetch(original);
    ObjectPoolManager::Release(free);
    Frames(1);
    // One copy is free and the other still handed out, which shows that ClearAll destroys both
    // kinds.
    engine::Ref<GameObject> freeRef(free), outRef(t->GetGameObject());
    ObjectPoolManager::ClearAll();
    Frames(1);
    EXPECT_FALSE(freeRef);
    EXPECT_FALSE(outRef);
}

// Preloading a component original makes free copies of its object, the ones a typed fetch of it then hands out.
TEST_F(ObjectPoolTest, APreloadedComponentOriginalFillsItsObjectsPool) {
    pool->PreloadObject(original->GetTransform(), 2);
    EXPECT_EQ(pool->FreeCount(original), 2);
    auto* t = ObjectPoolManager::Fetch<engine::Transform>(original->GetTransform());
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->GetGameObject(), original);
    EXPECT_TRUE(t->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool->FreeCount(original), 1);
}

// Creates and shuts down the runtime by hand, since the fixture's SetUp would install a manager.
TEST(ObjectPoolWithoutManager, AnswersNullWithAnError) {
    engine::Runtime::Create();
    {
        // The inner scope ends the log capture before the runtime shuts down.
        engine::LogCapture log;
        EXPECT_EQ(ObjectPoolManager::Fetch(GameObject::Create("X")), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No ObjectPoolManager"));
    }
    engine::Runtime::Shutdown();
}

}  // namespace
