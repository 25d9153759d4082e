/*
 * Checks a transform's version number together with its cached world matrix. Each case in the
 * table builds a small tree, reads the child's matrix once and applies one change. It then tests
 * whether the child's version moved, whether the matrix still equals one multiplied up from local
 * values, and whether Position agrees with it. A second test makes sure that different transforms
 * do not share a version.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Grandparent > Parent > Child, and a sibling of Parent; the child is the one watched.
struct Tree {
    // The pointers are borrowed from the game objects and Tree frees nothing. Each case adds
    // another set with the same names, so these objects must be reached by pointer, not by name.
    Transform* grandparent = GameObject::Create("Grandparent")->GetTransform();
    Transform* parent = GameObject::Create("Parent")->GetTransform();
    Transform* child = GameObject::Create("Child")->GetTransform();
    Transform* sibling = GameObject::Create("Sibling")->GetTransform();
    Transform* other = GameObject::Create("Other")->GetTransform();
    // Each level has a pose of its own: an offset at the top, a turn in the middle, an offset at
    // the child. A skipped level or a wrong order of multiplication then shows in the child's
    // matrix.
    Tree() {
        parent->SetParent(grandparent, false);
        child->SetParent(parent, false);
        sibling->SetParent(grandparent, false);
        grandparent->SetLocalPosition({1, 2, 3});
        parent->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
        child->SetLocalPosition({0, 0, 1});
    }
};

// Compares with a tolerance because the cached and the fresh product may round differently.
void ExpectNear(const Matrix4x4& a, const Matrix4x4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.Get(r, c), b.Get(r, c), 1e-5f) << "row " << r << " column " << c;
}

// The world matrix made from scratch, without any cache.
Matrix4x4 Fresh(const Transform* t) {
    Matrix4x4 m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    // For the child this gives Grandparent * Parent * Child. Only local values and parent links
    // are read, so a stale cache cannot leak into the expected result.
    return t->Parent() ? Fresh(t->Parent()) * m : m;
}

class TransformVersionTest : public testsupport::EngineTest {};

TEST_F(TransformVersionTest, ChangesAboveOrOnAnObjectGiveItANewVersionAndAFreshWorldMatrix) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        // Whether the version must differ afterwards. That includes moving to a new parent with
        // the world pose kept, where the matrix stays the same but the version does not.
        bool changes;
    };
    const Case cases[] = {
        {"its own local position",
         [](Tree& t) {
             t.child->SetLocalPosition({0, 1, 0});
         },
         true},
        {"its world rotation",
         [](Tree& t) {
             t.child->SetRotation(Quaternion::Euler({10, 0, 0}));
         },
         true},
        {"the parent's rotation",
         [](Tree& t) {
             t.parent->SetLocalRotation(Quaternion::Euler({0, 0, 45}));
         },
         true},
        {"the grandparent's scale",
         [](Tree& t) {
             t.grandparent->SetLocalScale({2, 2, 2});
         },
         true},
        {"a new parent", [](Tree& t) { t.child->SetParent(t.other, false); }, true},
        {"a new parent keeping the world pose", [](Tree& t) { t.child->SetParent(t.sibling, true); }, true},
        {"the sibling moving",
         [](Tree& t) {
             t.sibling->SetLocalPosition({5, 5, 5});
         },
         false},
        {"an unrelated object moving",
         [](Tree& t) {
             t.other->SetLocalPosition({5, 5, 5});
         },
         false},
        {"reads only",
         [](Tree& t) {
             (void)t.child->Position();
             (void)t.parent->LocalToWorldMatrix();
             (void)t.grandparent->TransformPoint({1, 1, 1});
         },
         false},
    };
    for (const Case& c : cases) {
        Tree tree;
        ExpectNear(tree.child->LocalToWorldMatrix(), Fresh(tree.child));  // fills the caches
        // Read after the matrix, so that anything filling the caches might do is not mistaken for
        // an effect of the change.
        uint64_t before = tree.child->Version();
        c.change(tree);
        // Comparing two bools tests both directions: a new version without cause fails just like a
        // missing one.
        EXPECT_EQ(tree.child->Version() != before, c.changes) << c.what;
        ExpectNear(tree.child->LocalToWorldMatrix(), Fresh(tree.child));
        // The origin sent through the matrix is its translation, so this ties Position to the same
        // world pose.
        EXPECT_EQ(tree.child->LocalToWorldMatrix().MultiplyPoint3x4(Vector3::Zero()), tree.child->Position()) << c.what;
    }
}

TEST_F(TransformVersionTest, VersionsAreUniqueAcrossTransforms) {
    Transform* a = GameObject::Create("A")->GetTransform();
    Transform* b = GameObject::Create("B")->GetTransform();
    EXPECT_NE(a->Version(), b->Version());
    a->SetLocalPosition({1, 0, 0});
    b->SetLocalPosition({1, 0, 0});
    // A counter kept by each transform would be equal here after one write each. Unique versions
    // let a reader that remembers only a number notice that it now looks at another transform.
    EXPECT_NE(a->Version(), b->Version()) << "the same number of writes must not give the same version";
}

}  // namespace
