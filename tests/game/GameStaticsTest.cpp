// The game's static fields start afresh with every runtime, so a level plays the same whatever ran before it in the
// process (another level's camera flight, input flags, keys, portals, a switched-off sound).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioListener.h"
#include "game/GameFixture.h"
#include "game/GameStatics.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/TimeManager.h"
#include "game/level/audio/AudioManager.h"
#include "game/level/camera/AutomaticCameraIntroMove.h"
#include "game/level/mechanisms/Key.h"
#include "game/level/mechanisms/PortalScript.h"
#include "game/ui/input/ControllerHandler.h"

namespace {

// One static value under test: change moves it away from its start-up value, and atStart tells
// whether it stands there. A new case needs both to look at the same state.
struct StaticCase {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it a failure would show the struct's raw bytes.
void PrintTo(const StaticCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone. The fixture already brings the GoogleTest base
// class, and TestWithParam would bring it a second time.
class GameStatics : public gametest::GameTest, public ::testing::WithParamInterface<StaticCase> {};

TEST_P(GameStatics, StartAfreshWithEveryRuntime) {
    const StaticCase& c = GetParam();
    // A value that is already off here points to the fixture's own start, not to the new runtime
    // below.
    ASSERT_TRUE(c.atStart());
    c.change();
    // Proves that atStart notices the change; otherwise the last check would pass without anything
    // having been put back.
    ASSERT_FALSE(c.atStart());
    engine::Runtime::Create();
    EXPECT_TRUE(c.atStart());
}

// The name function turns each case's name into the test's suffix, as in
// Game/GameStatics.StartAfreshWithEveryRuntime/Keys, so names must be unique and made of letters,
// digits or underscores. A change need not be a realistic one: a null key or a handler that does
// nothing is enough to make its container non-empty.
INSTANTIATE_TEST_SUITE_P(
    Game, GameStatics,
    ::testing::Values(
        StaticCase{"WorldState", [] { WorldState::CurrentState = WorldState::State::YouWin; },
                   [] { return WorldState::CurrentState == WorldState::State::FadeIn; }},
        StaticCase{"SleepwalkerEvents",
                   [] {
                       SleepwalkerState::StateChanged +=
                           engine::Delegate<engine::Object*, const SleepwalkerStateChangedEventArgs&>::Callable(
                               [](engine::Object*, const SleepwalkerStateChangedEventArgs&) {});
                   },
                   [] { return SleepwalkerState::StateChanged.Empty(); }},
        StaticCase{"CameraFlightShownOncePerRun", [] { AutomaticCameraIntroMove::showRoundTrip = false; },
                   [] { return AutomaticCameraIntroMove::showRoundTrip; }},
        StaticCase{"SoundSwitch", [] { AudioManager::active = false; }, [] { return AudioManager::active; }},
        StaticCase{"InputFlags", [] { ControllerHandler::Interact = true; },
                   [] { return !ControllerHandler::Interact; }},
        StaticCase{"Keys", [] { Key::keys.insert(nullptr); }, [] { return Key::KeysLeft() == 0; }},
        StaticCase{"Portals", [] { PortalScript::teleportDictionary[1] = 2.0f; },
                   [] { return PortalScript::teleportDictionary.empty(); }},
        StaticCase{"MenuVolume", [] { TimeManager::SetMenuPause(true); },
                   [] { return !TimeManager::MenuPause() && engine::AudioListener::Volume() == 1.0f; }}),
    [](const ::testing::TestParamInfo<StaticCase>& info) { return std::string(info.param.name); });

}  // namespace
