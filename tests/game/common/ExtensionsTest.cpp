/*
 * Checks the helper functions for sequences, vectors, directions and object hierarchies, and those
 * that snap a transform to the grid. Sequence and vector tests are plain calls with literal
 * values; the tests that need objects or the captured log use the game fixture. Edge cases get as
 * much room as the ordinary ones: empty sequences, ties, halves, missing children and null starts
 * each have a fixed result.
 */
#include "game/common/Extensions.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/GameFixture.h"
#include "game/common/ArrayExtensions.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Compares by component, so a failure names the axis that is off. The tolerance takes up the
// rounding that rotations and normalising bring in.
void ExpectVector(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// An empty sequence has no match even for a condition that is always true. A null pointer is an
// element like any other and can be found. FirstOrDefault falls back to the element type's own
// default, 0 for int and null for a pointer.
TEST(ExtensionsSequences, AnyContainsFirst) {
    const std::vector<int> numbers = {3, 8, 5};
    EXPECT_TRUE(Extensions::Any(numbers, [](int n) { return n > 7; }));
    EXPECT_FALSE(Extensions::Any(numbers, [](int n) { return n > 8; }));
    EXPECT_FALSE(Extensions::Any(std::vector<int>{}, [](int) { return true; }));

    EXPECT_TRUE(Extensions::Contains(numbers, 5));
    EXPECT_FALSE(Extensions::Contains(numbers, 4));
    EXPECT_TRUE(Extensions::Contains(std::set<std::string>{"a", "b"}, std::string("b")));
    std::vector<const GameObject*> withNull = {nullptr};
    EXPECT_TRUE(Extensions::Contains(withNull, nullptr));

    EXPECT_EQ(3, Extensions::First(numbers));
    EXPECT_EQ(7, Extensions::First(std::list<int>{7, 1}));
    EXPECT_EQ(3, Extensions::FirstOrDefault(numbers));
    EXPECT_EQ(0, Extensions::FirstOrDefault(std::vector<int>{}));
    EXPECT_EQ(nullptr, Extensions::FirstOrDefault(std::vector<GameObject*>{}));
}

TEST(ExtensionsSequences, FirstOfAnEmptySequenceFailsWithNoMatchFound) {
    // The exception is caught by hand because its text is checked as well as its type. FAIL
    // returns from the test and throws nothing, so the handler below cannot swallow it.
    try {
        Extensions::First(std::vector<float>{});
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ("No match found.", error.what());
    }
    const std::vector<int> numbers = {1, 2, 3};
    // The source has elements, but the filter passes none of them; that counts as empty too.
    EXPECT_THROW(Extensions::First(Extensions::Where(numbers, [](int n) { return n > 3; })), InvalidOperationError);
}

// The sequences refer to the source and keep no copy of it, so the vector has to outlive them, and
// a change to it shows in the next enumeration.
TEST(ExtensionsSequences, SelectAndWhereAreLazyAndStartAgainEachTime) {
    std::vector<int> numbers = {1, 2, 3, 4};
    int calls = 0;
    auto doubled = Extensions::Select(numbers, [&calls](int n) {
        ++calls;
        return n * 2;
    });
    auto even = Extensions::Where(numbers, [](int n) { return n % 2 == 0; });
    // Building both sequences has not called the selector yet.
    EXPECT_EQ(0, calls);

    EXPECT_EQ(2, Extensions::First(doubled));
    // First takes one element and stops, so the selector ran once, not four times.
    EXPECT_EQ(1, calls);
    numbers[0] = 10;  // each enumeration reads the source as it is then
    EXPECT_EQ((std::vector<int>{20, 4, 6, 8}), Extensions::ToList(doubled));
    // The new 10 passes the filter, where the 1 it replaced would not have.
    EXPECT_EQ((std::vector<int>{10, 2, 4}), Extensions::ToArray(even));
}

// Of two equal names the earlier index is given. A missing value and an empty array both give -1,
// so the result has to be checked before it is used as an index.
TEST(ExtensionsSequences, IndexOfGivesTheFirstMatchOrMinusOne) {
    const std::vector<std::string> names = {"a", "b", "a"};
    EXPECT_EQ(0, ArrayExtensions::IndexOf(names, std::string("a")));
    EXPECT_EQ(1, ArrayExtensions::IndexOf(names, std::string("b")));
    EXPECT_EQ(-1, ArrayExtensions::IndexOf(names, std::string("c")));
    EXPECT_EQ(-1, ArrayExtensions::IndexOf(std::vector<int>{}, 0));
}

class ExtensionsTest : public gametest::GameTest {};

TEST_F(ExtensionsTest, RandomElementCoversTheArrayAndAnEmptyOneIsRefused) {
    const std::vector<int> values = {4, 5, 6};
    std::set<int> seen;
    // If the three values are equally likely, the chance that 200 draws miss one of them is below
    // 1e-34, so the test does not depend on luck.
    for (int i = 0; i < 200; ++i) seen.insert(Extensions::GetRandomElement(values));
    EXPECT_EQ((std::set<int>{4, 5, 6}), seen);

    // An empty array does not throw: the call returns the type's default and writes an error to
    // the log.
    EXPECT_EQ(0, Extensions::GetRandomElement(std::vector<int>{}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "empty array"));
}

TEST(ExtensionsVectors, Shorthands) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(engine::Color(0.1f, 0.2f, 0.3f, 0.5f), Extensions::ReplaceA({0.1f, 0.2f, 0.3f, 1}, 0.5f));
    EXPECT_EQ(Vector3(1, 9, 3), Extensions::ReplaceY(v, 9));
    EXPECT_EQ(engine::Vector2(1, 9), Extensions::ReplaceY(engine::Vector2(1, 2), 9));
    EXPECT_EQ(Vector3(1, 2, 9), Extensions::ReplaceZ(v, 9));
    EXPECT_EQ(engine::Vector2(1, 2), Extensions::XY(v));
    EXPECT_EQ(engine::Vector2(1, 3), Extensions::XZ(v));
    EXPECT_EQ(Vector3(1, 0, 3), Extensions::XZFlatten(v));
    // The differences are 3 in x and 4 in z, which gives a length of 5 and a square of 25; the 107
    // between the heights is left out.
    EXPECT_FLOAT_EQ(5.0f, Extensions::XZMagnitude({1, 100, 1}, {4, -7, 5}));
    EXPECT_FLOAT_EQ(25.0f, Extensions::XZSquareMagnitude({1, 100, 1}, {4, -7, 5}));
    EXPECT_FLOAT_EQ(6.0f, Extensions::GetVolume(v));
    // The rectangle is given as x, y, width and height, and only the last two make up its size.
    EXPECT_EQ(engine::Vector2(30, 40), Extensions::GetSize({1, 2, 30, 40}));
    // Right turns clockwise seen from above.
    EXPECT_EQ(Vector3::Right(), Extensions::Right(Vector3::Forward()));
    EXPECT_EQ(Vector3::Back(), Extensions::Right(Vector3::Right()));
    // The quarter turn maps (x, y, z) to (z, y, -x), so the height and the length stay as they
    // are.
    EXPECT_EQ(Vector3(3, 2, -1), Extensions::Right(v));
}

// The candidate with the greatest dot product wins. For (1, 0, -0.9) right scores 1 and back 0.9.
// The height of 5 in (-3, 5, 0.1) adds nothing, as the grid directions are flat. Without
// candidates the vector comes back unchanged.
TEST(ExtensionsVectors, ClosestDirectionByDotProduct) {
    const std::vector<Vector3> grid = {Vector3::Forward(), Vector3::Right(), Vector3::Back(), Vector3::Left()};
    EXPECT_EQ(Vector3::Forward(), Extensions::ToClosestDirection({1, 0, 1}, grid));  // tie: earlier entry
    EXPECT_EQ(Vector3::Right(), Extensions::ToClosestDirection({1, 0, -0.9f}, grid));
    EXPECT_EQ(Vector3::Left(), Extensions::ToClosestDirection({-3, 5, 0.1f}, grid));
    EXPECT_EQ(Vector3(1, 0, 1), Extensions::ToClosestDirection({1, 0, 1}, std::vector<Vector3>{}));
    // A dot product with NaN is NaN, and comparisons with it are false. The bad entry comes first
    // here, so it would stay the best for good if it were taken over unchecked.
    const float nan = engine::Mathf::NOT_A_NUMBER;
    EXPECT_EQ(Vector3::Back(), Extensions::ToClosestDirection({0, 0, -1}, {Vector3(nan, 0, 0), Vector3::Back()}));
    // Through a lazy sequence too.
    EXPECT_EQ(Vector3::Back(),
              Extensions::ToClosestDirection({0.1f, 0, -1},
                                             Extensions::Where(grid, [](const Vector3& d) { return d.x == 0.0f; })));
}

// Root with children A (child A1, child Head) and B (child B1); names as the hierarchy edge cases need.
class ExtensionsHierarchyTest : public gametest::GameTest {
protected:
    // Children are added in the order in which the breadth-first test expects to meet them, so the
    // order of these lines matters.
    void SetUp() override {
        GameTest::SetUp();
        root = GameObject::Create("Root");
        a = Child(root, "A");
        b = Child(root, "B");
        a1 = Child(a, "A1");
        head = Child(a, "Head");
        b1 = Child(b, "B1");
    }
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        return o;
    }
    static Transform* T(GameObject* o) { return o->GetTransform(); }

    GameObject *root, *a, *b, *a1, *head, *b1;
};

TEST_F(ExtensionsHierarchyTest, ChildrenAreBreadthFirstWithoutTheStart) {
    std::vector<std::string> names;
    for (Transform* t : Extensions::GetChildren(T(root))) names.push_back(t->GetGameObject()->name);
    // Both children of the root come before any grandchild. Going depth first would give A, A1,
    // Head, B, B1.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A1", "Head", "B1"}), names);
    // A consumer that stops early, and a second enumeration from the start.
    auto children = Extensions::GetChildren(T(root));
    EXPECT_EQ(T(a), Extensions::First(children));
    // The early stop above has not used anything up: the same sequence still gives all five.
    EXPECT_EQ(5u, Extensions::ToList(children).size());
    EXPECT_TRUE(Extensions::ToList(Extensions::GetChildren(T(b1))).empty());
}

// GetChild looks at direct children and compares names exactly. FindChildByName searches every
// depth and ignores case unless told otherwise. GetChildByPath takes one direct child for each
// name in the path.
TEST_F(ExtensionsHierarchyTest, ChildLookupsByNameAndPath) {
    EXPECT_EQ(T(a), Extensions::GetChild(T(root), "A"));
    EXPECT_EQ(nullptr, Extensions::GetChild(T(root), "a"));   // exact
    EXPECT_EQ(nullptr, Extensions::GetChild(T(root), "A1"));  // direct children only
    EXPECT_EQ(nullptr, Extensions::GetChild(T(a), "head"));

    EXPECT_EQ(T(head), Extensions::FindChildByName(T(root), "head"));  // any depth, ignoring case
    EXPECT_EQ(T(b), Extensions::FindChildByName(T(root), "b"));
    EXPECT_EQ(nullptr, Extensions::FindChildByName(T(root), "head", StringComparison::Ordinal));
    // The start itself is not searched, so the root cannot be found from the root.
    EXPECT_EQ(nullptr, Extensions::FindChildByName(T(root), "Root"));
    // A direct child is found before a deeper one of the same name.
    GameObject* deepB = Child(a1, "B");
    EXPECT_EQ(T(b), Extensions::FindChildByName(T(root), "B"));
    EXPECT_NE(T(deepB), Extensions::FindChildByName(T(root), "B"));

    EXPECT_EQ((std::vector<std::string>{"Model", "Head"}), Extensions::GetTransformNames("Model/Head"));
    // Leading, doubled and trailing slashes would give empty names, and these are dropped.
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Extensions::GetTransformNames("/A//B/"));
    EXPECT_TRUE(Extensions::GetTransformNames("").empty());

    EXPECT_EQ(T(root), Extensions::GetChildByPath(T(root), ""));
    EXPECT_EQ(T(a1), Extensions::GetChildByPath(T(root), "A/A1"));
    // A1 exists, but the first name leads nowhere, so the search ends there.
    EXPECT_EQ(nullptr, Extensions::GetChildByPath(T(root), "X/A1"));
    EXPECT_EQ(nullptr, Extensions::GetChildByPath(T(root), "A1"));
    EXPECT_EQ(nullptr, Extensions::GetChildByPath(nullptr, "A"));

    EXPECT_EQ(T(a1), Extensions::GetComponentInChild<Transform>(T(root), "A/A1"));
    EXPECT_EQ(nullptr, Extensions::GetComponentInChild<Transform>(T(root), "A/Nope"));
    // Climbs until there is no parent. A transform without one is its own top level.
    EXPECT_EQ(T(root), Extensions::GetTopLevelTransform(T(a1)));
    EXPECT_EQ(T(root), Extensions::GetTopLevelTransform(T(root)));
}

// The reference is taken before the object is destroyed, and a frame runs before it is used, so
// the destruction has taken effect by then. The lookup has to give null and must not follow the
// dead start.
TEST_F(ExtensionsHierarchyTest, GetChildByPathOfADestroyedStartGivesNone) {
    engine::Ref<Transform> start = T(b);
    engine::Object::Destroy(b);
    Frames(1);
    EXPECT_EQ(nullptr, Extensions::GetChildByPath(start.Get(), "B1"));
}

// Positions go to the nearest half unit: 2.3 to 2.5, 0.74 to 0.5 and -1.26 to -1.5. Scales go to
// the nearest whole number, 2.6 to 3, and the facing to the nearest grid direction.
TEST_F(ExtensionsTest, SnapPutsScalePositionAndFacingOnTheGrid) {
    Transform* t = GameObject::Create("Block")->GetTransform();
    t->SetPosition({2.3f, 0.74f, -1.26f});
    t->SetForward(Vector3(0.2f, 0, -0.9f).Normalized());
    t->SetLocalScale({1.2f, 0.9f, 2.6f});
    Extensions::Snap(t);
    ExpectVector({2.5f, 0.5f, -1.5f}, t->Position());
    ExpectVector(Vector3::Back(), t->Forward());
    ExpectVector(Vector3::Up(), t->Up());
    ExpectVector({1, 1, 3}, t->LocalScale());
}

// The yaw of 100 degrees is nearest to 90, which faces right; the pitch of 20 and the roll of 15
// are dropped. The position stays as it was.
TEST_F(ExtensionsTest, SnapRotationRemovesTilt) {
    Transform* t = GameObject::Create("Glove")->GetTransform();
    t->SetPosition({4, 1, 4});
    t->SetEulerAngles({20, 100, 15});
    Extensions::SnapRotation(t);
    ExpectVector(Vector3::Right(), t->Forward());
    ExpectVector(Vector3::Up(), t->Up());
    ExpectVector({4, 1, 4}, t->Position());
}

// With a direction, x moves on from 2.1 to 3, although 2 is nearer, while z, where the direction
// is only 0.1, goes from 4.4 to the nearest 4. Without one both are rounded, halves to the even
// number: 2.5 to 2 and 3.5 to 4. The height is kept in both cases.
TEST_F(ExtensionsTest, SnapWholePositionWithAndWithoutDirection) {
    Transform* t = GameObject::Create("Rir")->GetTransform();
    t->SetPosition({2.1f, 0.3f, 4.4f});
    Extensions::SnapWholePosition(t, {0.9f, 0, 0.1f});
    ExpectVector({3, 0.3f, 4}, t->Position());
    t->SetPosition({2.5f, 0.3f, 3.5f});
    Extensions::SnapWholePosition(t);
    ExpectVector({2, 0.3f, 4}, t->Position());
}

TEST_F(ExtensionsTest, SnapWholePositionMovesTheRigidBodyWhenGiven) {
    GameObject* o = GameObject::Create("Crate");
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    o->GetTransform()->SetPosition({1.6f, 2, -3.4f});
    Extensions::SnapWholePosition(o->GetTransform(), body);
    // The result is read from the body, as that is what has to move when one is given.
    ExpectVector({2, 2, -3}, body->Position());
    Transform* plain = GameObject::Create("Plank")->GetTransform();
    plain->SetPosition({1.6f, 2, -3.4f});
    // With a null body the transform itself is moved. The direction takes x from 1.6 down to 1,
    // where plain rounding gave 2 for the crate.
    Extensions::SnapWholePosition(plain, {-1, 0, 0}, nullptr);
    ExpectVector({1, 2, -3}, plain->Position());
}

}  // namespace
