#include "engine/rendering/frame/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

namespace {

class CameraTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        engine::Screen::Reset();
    }
    void TearDown() override {
        engine::Screen::Reset();
        testsupport::EngineTest::TearDown();
    }
    static Camera* MakeCamera(const char* name, const char* tag) {
        GameObject* object = GameObject::Create(name);
        object->tag = tag;
        return object->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("Side", "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr) << "a camera without the tag is not the main one";
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

    Camera* off = MakeCamera("Off", "MainCamera");
    off->SetEnabled(false);
    Camera* hidden = MakeCamera("Hidden", "MainCamera");
    hidden->GetGameObject()->SetActive(false);
    GameObject* bare = GameObject::Create("Bare");
    bare->tag = "MainCamera";  // tagged, but no camera
    Camera* main = MakeCamera("Main", "MainCamera");
    Camera* later = MakeCamera("Later", "MainCamera");
    EXPECT_EQ(Camera::Main(), main);

    off->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), off);
    engine::Object::Destroy(off->GetGameObject());
    Frames(1);
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), later);
}

// The answer follows every change at once: activation, tags (a plain field, read at each call), hierarchy order and
// destruction.
TEST_F(CameraTest, MainFollowsActivationTagsOrderAndDestruction) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->scenes["Level"] = [](engine::Scene&) {};
    engine::Scenes::SetSource(source);
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Level"));
    Camera* hidden = MakeCamera("Hidden", "MainCamera");
    hidden->GetGameObject()->SetActive(false);
    Camera* first = MakeCamera("First", "MainCamera");
    Camera* second = MakeCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::Main(), first);
    hidden->GetGameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(), hidden) << "earlier in the scene";
    hidden->GetGameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::Main(), first);
    second->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(Camera::Main(), second) << "moved to the front of the scene";
    // Under a parent the child comes after the parent's place.
    GameObject* rig = GameObject::Create("Rig");
    rig->GetTransform()->SetAsFirstSibling();
    Camera* child = MakeCamera("Child", "MainCamera");
    child->GetTransform()->SetParent(rig->GetTransform());
    EXPECT_EQ(Camera::Main(), child);
    GameObject* kept = GameObject::Create("Kept");
    engine::DontDestroyOnLoad(kept);
    Camera* keptCamera = kept->AddComponent<Camera>();
    kept->tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), keptCamera) << "the kept objects come first";
    engine::Object::DestroyImmediate(kept);
    engine::Object::DestroyImmediate(rig);
    EXPECT_EQ(Camera::Main(), second);
    engine::Object::DestroyImmediate(second);
    EXPECT_EQ(Camera::Main(), first);
}

TEST_F(CameraTest, OrthographicRaysStartOnTheNearPlaneUnderThePointAndRunForward) {
    engine::Screen::SetSize(1000, 500);
    Camera* camera = MakeCamera("Main", "MainCamera");
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;  // 10 high, 20 wide at 2:1
    camera->nearClipPlane = 1.0f;
    engine::Transform* transform = camera->GetTransform();
    transform->SetPosition({0.0f, 10.0f, 0.0f});
    transform->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // looking straight down
    const Vector3 down{0.0f, -1.0f, 0.0f};

    struct Case {
        Vector3 screen;
        Vector3 origin;
    };
    const Case cases[] = {
        {{500.0f, 250.0f, 0.0f}, {0.0f, 9.0f, 0.0f}},    // centre
        {{0.0f, 0.0f, 0.0f}, {-10.0f, 9.0f, -5.0f}},     // bottom-left corner: screen up is world +z
        {{1000.0f, 500.0f, 7.0f}, {10.0f, 9.0f, 5.0f}},  // the point's z does not matter
        {{750.0f, 250.0f, 0.0f}, {5.0f, 9.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        const engine::Ray ray = camera->ScreenPointToRay(c.screen);
        ExpectNear(ray.origin, c.origin);
        ExpectNear(ray.direction, down);
        // And back: the origin projects onto the same pixel, one near plane in front.
        ExpectNear(camera->WorldToScreenPoint(ray.origin), {c.screen.x, c.screen.y, 1.0f});
    }

    // A camera on the right half of the screen measures from its own rectangle.
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    ExpectNear(camera->ScreenToViewportPoint({750.0f, 250.0f, 3.0f}), {0.5f, 0.5f, 3.0f});
    ExpectNear(camera->ScreenPointToRay({750.0f, 250.0f, 0.0f}).origin, {0.0f, 9.0f, 0.0f});
}

TEST_F(CameraTest, PerspectivePointsRoundTripThroughTheScreen) {
    Camera* camera = MakeCamera("Main", "MainCamera");
    camera->fieldOfView = 90.0f;
    camera->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    camera->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    for (const Vector3 viewport : {Vector3{0.5f, 0.5f, 4.0f}, Vector3{0.0f, 1.0f, 2.0f}, Vector3{0.8f, 0.1f, 9.0f}}) {
        const Vector3 world = camera->ViewportToWorldPoint(viewport);
        ExpectNear(camera->WorldToViewportPoint(world), viewport);
        const engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
        // The ray passes through the point.
        const Vector3 toPoint = world - ray.origin;
        ExpectNear(toPoint.Normalized(), ray.direction);
    }
    // 90 degrees high at 16:9: the top edge at distance 1 is 1 above the axis.
    engine::Transform* transform = camera->GetTransform();
    const Vector3 top = engine::Quaternion::Inverse(transform->Rotation()) *
                        (camera->ViewportToWorldPoint({0.5f, 1.0f, 1.0f}) - transform->Position());
    ExpectNear(top, {0.0f, 1.0f, 1.0f});
}

// The view is worked out once per move of the camera: a move of the camera or of what carries it, made after the
// view was asked for, shows in the next answer.
TEST_F(CameraTest, TheViewFollowsMovesOfTheCameraAndItsParent) {
    GameObject* rig = GameObject::Create("Rig");
    Camera* camera = MakeCamera("Main", "MainCamera");
    camera->GetTransform()->SetParent(rig->GetTransform());
    camera->orthographic = true;
    const Vector3 point{0.0f, 0.0f, 5.0f};
    const Vector3 before = camera->WorldToViewportPoint(point);
    ExpectNear(before, {0.5f, 0.5f, 5.0f});
    camera->GetTransform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    ExpectNear(camera->WorldToViewportPoint(point), {0.5f, 0.5f, 4.0f});
    rig->GetTransform()->SetPosition({0.0f, 0.0f, 2.0f});
    ExpectNear(camera->WorldToViewportPoint(point), {0.5f, 0.5f, 2.0f});
    rig->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_NEAR(camera->WorldToViewportPoint(point).z, -4.0f, 1e-4f);  // turned round at 1: the point behind it
}

}  // namespace
