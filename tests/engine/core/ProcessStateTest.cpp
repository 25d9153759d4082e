// What lives in the process rather than in a runtime goes back to its start with every new runtime, so a runtime
// plays as the process's first did whatever ran before it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/touch/TouchManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Filled by the two resets below. They are registered as plain function pointers, which cannot
// capture, so they report through a global.
std::vector<int> g_order;
void First() { g_order.push_back(1); }
void Second() { g_order.push_back(2); }

TEST(ProcessState, RunsEachResetOnceInTheOrderRegistered) {
    // Nothing here unregisters the two functions, so they may run again at a later reset. Clearing
    // first leaves only this test's run in the list.
    g_order.clear();
    EXPECT_TRUE(ProcessState::Register(&First));
    ProcessState::Register(&Second);
    // A second registration of First. The expected {1, 2}, not {1, 2, 1} or {2, 1}, shows that a
    // repeat is neither run twice nor moved from its first place.
    ProcessState::Register(&First);
    ProcessState::ResetAll();
    EXPECT_EQ(g_order, (std::vector<int>{1, 2}));
}

// One piece of process state: change moves it off its start, atStart tells whether it is there.
// The test calls atStart three times, so reading must not itself alter the answer.
struct StateCase {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

// gtest finds this by argument-dependent lookup and prints the case name in place of the struct's
// bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ANewRuntime : public testsupport::EngineTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ANewRuntime, PutsTheStateBackToItsStart) {
    const StateCase& c = GetParam();
    ASSERT_TRUE(c.atStart()) << "a fresh runtime starts there";
    c.change();
    // If change had no effect, the last expectation would hold without any reset having happened,
    // so that is ruled out here.
    ASSERT_FALSE(c.atStart());
    Runtime::Create();
    EXPECT_TRUE(c.atStart());
}

// These constants are read during static initialization, before gtest runs a test, so they hold
// values that no test has changed. The calls they make must therefore work that early.
const std::string DEFAULT_ROOT = Resources::Root();
const Vector3 DEFAULT_GRAVITY = Physics::Gravity();
// The first number drawn from the default seed. The wide range makes it unlikely that another seed
// gives the same number by chance.
const int FIRST_RANDOM = [] {
    Random::InitState(Random::DEFAULT_SEED);
    return Random::Range(0, 1 << 30);
}();

INSTANTIATE_TEST_SUITE_P(
    EngineState, ANewRuntime,
    ::testing::Values(
        StateCase{"ResourcesRoot", [] { Resources::SetRoot("/nowhere"); },
                  [] { return Resources::Root() == DEFAULT_ROOT; }},
        StateCase{"SceneService",
                  [] {
                      // Source, build list and handler are changed together, and atStart needs all
                      // three back, so any one left behind fails the case.
                      Scenes::SetSource(std::make_shared<testsupport::CodeSceneSource>());
                      Scenes::SetBuildScenes({"A"});
                      Scenes::SceneLoaded() += Delegate<Scene*, LoadSceneMode>::Callable([](Scene*, LoadSceneMode) {});
                  },
                  [] { return !Scenes::Source() && Scenes::BuildScenes().empty() && Scenes::SceneLoaded().Empty(); }},
        StateCase{"Screen", [] { Screen::SetSize(123, 45); }, [] { return Screen::Width() != 123; }},
        StateCase{"Application", [] { Application::SetTargetFrameRate(12); },
                  [] { return Application::TargetFrameRate() == -1; }},
        StateCase{"Random", [] { Random::InitState(7); },
                  [] {
                      // Reading draws a number and moves the generator on, so after a match it is
                      // seeded again for the next read; the comma operator makes that side true.
                      // After a mismatch && skips the seeding, so seed 7 stays in force until
                      // Runtime::Create, and only the runtime can bring the default back.
                      return Random::Range(0, 1 << 30) == FIRST_RANDOM &&
                             (Random::InitState(Random::DEFAULT_SEED), true);
                  }},
        StateCase{"Input", [] { Input::SetScript(std::make_shared<ScriptedInput>()); },
                  [] { return Input::Script() == nullptr; }},
        StateCase{"ListenerVolume", [] { AudioListener::SetVolume(0.25f); },
                  [] { return AudioListener::Volume() == 1.0f; }},
        StateCase{"Gravity", [] { Physics::SetGravity(Vector3::Zero()); },
                  [] { return Physics::Gravity() == DEFAULT_GRAVITY; }},
        StateCase{"AmbientLight", [] { RenderSettings::SetAmbientLight(Color::Red()); },
                  [] { return RenderSettings::AmbientLight() == RenderSettings::DEFAULT_AMBIENT; }},
        StateCase{"ShaderGlobals", [] { Shader::SetGlobalFloat("_Left", 3.0f); },
                  [] { return Shader::GetGlobalFloat("_Left") == 0.0f; }},
        StateCase{"TouchSafeArea", [] { TouchManager::SetSafeArea(Rect(1, 2, 3, 4)); },
                  [] { return TouchManager::SafeArea() != Rect(1, 2, 3, 4); }}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// The preference store is storage, not the state of a run: like the files it reads, it outlives a runtime (a new
// run of the game reads what the last one stored).
TEST_F(ANewRuntime, KeepsThePreferenceStore) {
    // TEST_F may use this parameterized fixture as long as the body does not call GetParam, which
    // has no value here.
    PreferenceStore::SetInt("Kept", 1);
    Runtime::Create();
    EXPECT_EQ(PreferenceStore::GetInt("Kept"), 1);
    // The stored value outlives the runtime and so this test as well, hence the explicit cleanup.
    PreferenceStore::Reset();
}

}  // namespace
