/*
 * Runs animation assets through the whole data path: YAML text is written under a temporary
 * resource root, loaded as clips and controllers, referred to by a scene, and played frame by
 * frame. The fixture points the resource system at that directory and puts the former root back
 * afterwards. One test follows a door from scene text to moving transforms, fired events and state
 * changes; the other feeds in faulty files and checks what is refused and what is logged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneFiles.h"
#include "tests/engine/animation/AnimationTestSupport.h"

using namespace animtest;
namespace fs = std::filesystem;

namespace {

// No length is given, so the clip ends at its last key, 1 second. The first curve drives a child
// found by path; the second has no path and drives a component on the playing object itself. The
// -1 tangents make the fade a straight line from 1 to 0.
const char* const DOOR_CLIP = R"(type: AnimationClip
frameRate: 30
wrapMode: Once
curves:
  - path: Leaf
    property: localEulerAngles.y
    curve: {keys: [{time: 0, value: 0}, {time: 1, value: 90}]}
  - type: EventReceiver
    property: tint.a
    curve:
      keys:
        - {time: 0, value: 1, outTangent: -1}
        - {time: 1, value: 0, inTangent: -1}
events:
  - {time: 1, functionName: Say, stringParameter: opened}
)";

// The default state is listed second, so starting in it shows that defaultState is obeyed rather
// than list order.
const char* const ACTOR_CONTROLLER = R"(type: AnimatorController
parameters:
  - {name: open, type: Trigger}
layers:
  - name: Base
    defaultState: Closed
    behaviours: [{type: CallLog, label: Doors}]
    states:
      - name: Opening
        motion: {resource: Anim/DoorOpen}
        behaviours: [{type: CallLog, label: Opening}]
      - name: Closed
        transitions:
          - {destination: Opening, duration: 0, conditions: [{mode: If, parameter: open}]}
)";

// Two objects share one controller resource, so a trigger set on one can be checked for leaking
// into the other.
const char* const SCENE = R"(objects:
  - name: Door
    components:
      - type: EventReceiver
      - type: Animation
        clip: {resource: Anim/DoorOpen}
    children:
      - name: Leaf
  - name: Gate
    components:
      - type: Animator
        controller: {resource: Anim/Doors}
    children:
      - name: Leaf
  - name: Gate2
    components:
      - type: Animator
        controller: {resource: Anim/Doors}
)";

class AnimationDataTest : public AnimationTest {
protected:
    // The base set-up comes first because it creates the runtime and registers the types. The
    // process id in the directory name keeps test processes running at the same time apart.
    void SetUp() override {
        AnimationTest::SetUp();
        ProjectSettings::Reset();
        root = fs::temp_directory_path() / ("anim-data-" + std::to_string(::getpid()));
        fs::create_directories(root / "resources" / "Anim");
        previousRoot = Resources::Root();
        Resources::SetRoot((root / "resources").string());
    }
    // The cache is emptied while the temporary root is still set, so no asset loaded from it is
    // carried into the next test.
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetRoot(previousRoot);
        fs::remove_all(root);
        AnimationTest::TearDown();
    }
    // The path has no extension, and its directory must exist already, since a file stream does
    // not create one. The temporary stream closes at the end of the statement, so the text can be
    // loaded straight away.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / "resources" / (path + ".yaml")) << text;
    }

    fs::path root;
    std::string previousRoot;
};

TEST_F(AnimationDataTest, ScenesCarryPlayersAndAnimatorsWithTheirClipAndControllerResources) {
    Write("Anim/DoorOpen", DOOR_CLIP);
    Write("Anim/Doors", ACTOR_CONTROLLER);
    InstallSceneFiles(root.string());
    ASSERT_TRUE(RegisterSceneText("Doors", SCENE));
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Doors")) << (log.Lines().empty() ? "" : log.Lines().back().text);

    auto* clip = Resources::Load<AnimationClip>("Anim/DoorOpen");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "DoorOpen");
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);  // from the last key
    EXPECT_FLOAT_EQ(clip->frameRate, 30.0f);

    GameObject* door = GameObject::Find("Door");
    auto* player = door->GetComponent<Animation>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying("DoorOpen"));  // plays its clip when enabled
    // Eight frames of 1/16 s are half of the one-second clip: 45 of 90 degrees, and alpha 0.5.
    Frames(8);
    Transform* leaf = door->GetTransform()->Find("Leaf");
    EXPECT_NEAR(leaf->LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(door->GetComponent<EventReceiver>()->tint.a, 0.5f, 1e-5f);
    // Reaches 1 s exactly, where the event fires and the Once clip stops.
    Frames(8);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Door:Say opened"), 1);
    EXPECT_FALSE(player->IsPlaying());

    auto* gate = GameObject::Find("Gate")->GetComponent<Animator>();
    auto* gate2 = GameObject::Find("Gate2")->GetComponent<Animator>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    gate->SetTrigger("open");
    // One frame takes the transition and starts Opening at time 0; the other eight bring it to 0.5
    // s.
    Frames(9);
    EXPECT_TRUE(gate->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    EXPECT_TRUE(gate2->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_NEAR(GameObject::Find("Gate")->GetTransform()->Find("Leaf")->LocalEulerAngles().y, 45.0f, 1e-3f);
    // Each animator has its own copies of the controller's behaviours, with their data.
    auto logs = gate->GetBehaviours<CallLog>();
    auto logs2 = gate2->GetBehaviours<CallLog>();
    ASSERT_EQ(logs.size(), 2u);
    ASSERT_EQ(logs2.size(), 2u);
    // The state's behaviours come before the layer's, although the layer's are written first in
    // the YAML.
    EXPECT_EQ(logs[0]->label, "Opening");
    EXPECT_EQ(logs[1]->label, "Doors");
    EXPECT_NE(logs[0], logs2[0]);
}

TEST_F(AnimationDataTest, BrokenClipsAndControllersAreRefusedWithTheirFileAndLine) {
    struct Row {
        const char* file;
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {"Anim/BadWrap", "type: AnimationClip\nwrapMode: Sometimes\n", "Anim/BadWrap.yaml:2"},
        {"Anim/BadKey", "type: AnimationClip\ncurves:\n  - property: x\n    curve: {keys: [{time: 0, valu: 1}]}\n",
         "Anim/BadKey.yaml:4"},
        {"Anim/BadBehaviour", "type: AnimatorController\nlayers:\n  - name: Base\n    behaviours: [{type: Nope}]\n",
         "unknown state machine behaviour type 'Nope'"},
    };
    for (const Row& row : rows) {
        Write(row.file, row.text);
        // Asking for the base type lets one call serve both clips and controllers.
        EXPECT_EQ(Resources::Load(row.file, "Object"), nullptr) << row.file;
        EXPECT_TRUE(log.Contains(LogLevel::Error, row.message)) << row.message;
    }
    // A controller whose transition names no state still loads; the transition is never taken.
    Write("Anim/Dangling", "type: AnimatorController\nlayers:\n  - name: Base\n    states:\n      - name: A\n"
                           "        transitions: [{destination: Nowhere}]\n");
    EXPECT_NE(Resources::Load<AnimatorController>("Anim/Dangling"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nowhere' that does not exist"));
}

}  // namespace
