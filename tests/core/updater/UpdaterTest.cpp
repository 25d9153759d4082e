/*
 * Checks Updater, which calls registered functions on every frame update, physics step and late
 * update from one object that survives scene loads. Adding a handler or running a coroutine
 * creates that object when there is none; removing a handler does not. The handler lists are
 * static and outlive the object, so the fixture has to empty them after each test. The handlers
 * used here record their calls in a shared list that the tests compare.
 */
#include "core/updater/Updater.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "support/EngineFixture.h"

using CorvaneCore::Utility::Updater;
using engine::GameObject;

namespace {

// Global because the handlers are plain functions and cannot capture anything; SetUp clears it for
// each test.
std::vector<std::string> g_calls;
void OnUpdate() { g_calls.push_back("update"); }
void OnFixed() { g_calls.push_back("fixed"); }
void OnLate() { g_calls.push_back("late"); }
void Throws() { throw std::runtime_error("broken hook"); }

int CountUpdaters() {
    int n = 0;
    for (GameObject* o : engine::Runtime::Get().AllObjectsInOrder(true))
        if (o->name == "Updater") ++n;
    return n;
}

class UpdaterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    void TearDown() override {
        // The handler lists are static: leave them as found.
        for (int i = 0; i < 4; ++i) {
            // Each removal takes one registration and does nothing when none is left, so four
            // rounds clear up to four of each. A test that adds a handler more often would leak it
            // into the next.
            Updater::RemoveUpdateEvent(&OnUpdate);
            Updater::RemoveFixedUpdateEvent(&OnFixed);
            Updater::RemoveLateUpdateEvent(&OnLate);
            Updater::RemoveUpdateEvent(&Throws);
        }
        EngineTest::TearDown();
    }
};

TEST_F(UpdaterTest, RemovingBeforeAnyAdditionMakesNoObject) {
    Updater::RemoveUpdateEvent(&OnUpdate);
    Updater::RemoveLateUpdateEvent(&OnLate);
    Frames(1);
    EXPECT_EQ(CountUpdaters(), 0);
    // Instance only looks the object up here and does not create it.
    EXPECT_EQ(Updater::Instance(), nullptr);
}

TEST_F(UpdaterTest, ThreeFrameEventsRaisedByOnePersistentObject) {
    Updater::AddFixedUpdateEvent(&OnFixed);
    // Checked before the other two additions, so the physics-step event alone must have made the
    // object.
    ASSERT_NE(Updater::Instance(), nullptr) << "the physics-step event makes the object too";
    Updater::AddUpdateEvent(&OnUpdate);
    Updater::AddLateUpdateEvent(&OnLate);
    EXPECT_EQ(CountUpdaters(), 1);
    EXPECT_TRUE(Updater::Instance()->GetGameObject()->GetScene()->IsPersistent());

    // A first frame lets the new object get going; its calls are thrown away before counting.
    engine::Runtime::Get().Frame();
    g_calls.clear();
    // Two physics steps fit in 1/30 s; the frame call and after-frame call come once each.
    static_cast<engine::VirtualClock&>(engine::Runtime::Get().GetClock()).SetFrameLength(0.04);
    Frames(1);
    // Within one frame the physics steps come first, then the update, then the late update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fixed", "fixed", "update", "late"}));
}

TEST_F(UpdaterTest, DuplicatesAreCalledAsOftenAndRemovalTakesOne) {
    Updater::AddUpdateEvent(&OnUpdate);
    Updater::AddUpdateEvent(&OnUpdate);
    Frames(2);
    // Two registrations over two frames make four calls.
    EXPECT_EQ(g_calls.size(), 4u);
    g_calls.clear();
    Updater::RemoveUpdateEvent(&OnUpdate);
    Frames(1);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(UpdaterTest, HandlersSurviveSceneLoadsAndRecreation) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->scenes["A"] = [](engine::Scene&) {};
    source->scenes["B"] = [](engine::Scene&) {};
    engine::Scenes::SetSource(source);
    engine::Runtime::Get().LoadSceneNow("A");
    Updater::AddUpdateEvent(&OnUpdate);
    Frames(1);
    engine::Scenes::Load("B");
    Frames(1);
    // Calls made around the scene change are dropped, so the check covers only a frame after it.
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"update"})) << "still raised after the load";

    // Destroyed anyway: the next addition makes a new object, which raises the handlers still registered.
    engine::Object::DestroyImmediate(Updater::Instance()->GetGameObject());
    Frames(1);
    g_calls.clear();
    Frames(1);
    // The handler is still registered, but without the object nothing calls it.
    EXPECT_TRUE(g_calls.empty());
    Updater::AddLateUpdateEvent(&OnLate);
    Frames(1);
    // Only the late handler was added again, so the "update" entry shows that the list survived
    // the object.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"update", "late"}));
    EXPECT_EQ(CountUpdaters(), 1);
}

TEST_F(UpdaterTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    // Registered first, so the second handler is reached only if the exception does not end the
    // round.
    Updater::AddUpdateEvent(&Throws);
    Updater::AddUpdateEvent(&OnUpdate);
    Frames(3);
    EXPECT_EQ(g_calls.size(), 3u) << "every frame";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken hook"));
}

// Counts once on starting and once after each of the next two waits. The caller's counter must
// live until the routine has ended.
engine::Routine CountFrames(int* counter) {
    for (int i = 0; i < 3; ++i) {
        ++*counter;
        co_await engine::WaitForNextFrame{};
    }
}

TEST_F(UpdaterTest, RoutinesRunOnThePersistentObject) {
    int counter = 0;
    engine::RoutineHandle handle = Updater::RunCoroutine(CountFrames(&counter));
    ASSERT_NE(Updater::Instance(), nullptr);
    EXPECT_EQ(counter, 1) << "runs at once up to its first wait";
    EXPECT_TRUE(handle.IsRunning());
    // The count reaches 3 on the second frame, and the third frame resumes the routine to leave
    // its loop, so four frames leave one to spare.
    Frames(4);
    EXPECT_EQ(counter, 3);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
