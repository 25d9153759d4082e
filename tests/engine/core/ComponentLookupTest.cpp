#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Interfaces that components take on beside their engine base, so that the interface part of an object sits
// away from its component part and a lookup has to find where.
class IHeavy {
public:
    virtual ~IHeavy() = default;
    double weight[3] = {1, 2, 3};
};
class IFlavoured {
public:
    virtual ~IFlavoured() = default;
    virtual int Flavour() const = 0;
};

class Plain : public Behaviour {};
class Special : public Plain {};
class Sweet : public Behaviour, public IHeavy, public IFlavoured {
public:
    int Flavour() const override { return 7; }
};
class Sour : public IHeavy, public Special, public IFlavoured {
public:
    int Flavour() const override { return 3; }
};

class ComponentLookupTest : public testsupport::EngineTest {};

// Lookups agree with dynamic_cast for bases, derived types, interfaces that are not the first base and types the
// component is not, asked more than once (the second answer comes from what the first worked out) and with
// objects of the same classes mixed on several objects.
TEST_F(ComponentLookupTest, LookupsFindWhatDynamicCastFinds) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Plain* plain = a->AddComponent<Plain>();
    Sweet* sweet = a->AddComponent<Sweet>();
    Sour* sour = b->AddComponent<Sour>();
    Special* special = b->AddComponent<Special>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Plain>(), plain);
        EXPECT_EQ(a->GetComponent<Special>(), nullptr);
        EXPECT_EQ(a->GetComponent<IHeavy>(), static_cast<IHeavy*>(sweet));
        EXPECT_EQ(a->GetComponent<IFlavoured>()->Flavour(), 7);
        EXPECT_EQ(a->GetComponent<Behaviour>(), plain);
        EXPECT_EQ(a->GetComponent<Transform>(), a->GetTransform());
        EXPECT_EQ(a->GetComponent<Component>(), a->GetTransform());

        EXPECT_EQ(b->GetComponent<Plain>(), static_cast<Plain*>(sour));
        EXPECT_EQ(b->GetComponent<Special>(), static_cast<Special*>(sour));
        EXPECT_EQ(b->GetComponent<IHeavy>(), static_cast<IHeavy*>(sour));
        EXPECT_EQ(b->GetComponent<IHeavy>()->weight[2], 3.0);
        EXPECT_EQ(b->GetComponent<IFlavoured>()->Flavour(), 3);
        EXPECT_EQ(b->GetComponent<Sweet>(), nullptr);
        EXPECT_EQ(b->GetComponents<Special>(), (std::vector<Special*>{sour, special}));
        EXPECT_EQ(b->GetComponents<IFlavoured>(), (std::vector<IFlavoured*>{sour}));
        const Component* constSour = sour;
        EXPECT_EQ(ComponentCast<IFlavoured>(constSour), static_cast<const IFlavoured*>(sour));
    }
    EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);

    // A component whose destroy was asked for is no longer found, by any of its types.
    Object::Destroy(sour);
    EXPECT_EQ(b->GetComponent<IHeavy>(), nullptr);
    EXPECT_EQ(b->GetComponent<Plain>(), static_cast<Plain*>(special));
}

}  // namespace
