#include "PhysicsTestSupport.h"

using namespace engine;
using physicstest::AddBody;
using physicstest::MakeBox;
using physicstest::PhysicsTest;
using physicstest::Recorder;

TEST_F(PhysicsTest, BoxFallingOntoFloorEntersOnceStaysWhileRestingAndExitsWhenLifted) {
    GameObject* floor = MakeBox("floor", Vector3(0, 0, 0), Vector3(10, 1, 10));
    auto* floorRec = floor->AddComponent<Recorder>();
    GameObject* box = MakeBox("box", Vector3(0, 2, 0));
    Rigidbody* rb = AddBody(box);
    auto* boxRec = box->AddComponent<Recorder>();

    Steps(200);
    EXPECT_EQ(boxRec->Count("enter floor"), 1);
    EXPECT_EQ(floorRec->Count("enter box"), 1);
    EXPECT_EQ(boxRec->Count("exit floor"), 0);
    EXPECT_GT(boxRec->Count("stay floor"), 100);
    EXPECT_NEAR(box->GetTransform()->Position().y, 1.0f, 0.05f);
    // Resting bodies fall asleep and keep their stays.
    EXPECT_TRUE(rb->IsSleeping());
    int stays = boxRec->Count("stay floor");
    Steps(5);
    EXPECT_EQ(boxRec->Count("stay floor"), stays + 5);

    // The record describes the other side; normals point toward the receiver.
    const Collision& seenByBox = boxRec->lastCollision;
    EXPECT_EQ(seenByBox.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(seenByBox.rigidbody, nullptr);
    EXPECT_EQ(seenByBox.gameObject, floor);
    EXPECT_EQ(seenByBox.transform, floor->GetTransform());
    ASSERT_GT(seenByBox.ContactCount(), 0);
    EXPECT_GT(seenByBox.GetContact(0).normal.y, 0.99f);
    EXPECT_LE(seenByBox.GetContact(0).separation, 0.0f);
    EXPECT_EQ(seenByBox.GetContact(0).thisCollider, box->GetComponent<BoxCollider>());
    const Collision& seenByFloor = floorRec->lastCollision;
    EXPECT_EQ(seenByFloor.rigidbody, rb);
    ASSERT_GT(seenByFloor.ContactCount(), 0);
    EXPECT_LT(seenByFloor.GetContact(0).normal.y, -0.99f);

    // Lifting it away (a transform write) ends the contact with one exit, also on a sleeping body.
    box->GetTransform()->SetPosition(Vector3(0, 6, 0));
    Steps(1);
    EXPECT_EQ(boxRec->Count("exit floor"), 1);
    EXPECT_EQ(floorRec->Count("exit box"), 1);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(3);
    EXPECT_EQ(boxRec->Changes(), (std::vector<std::string>{"enter floor", "exit floor"}));
}

TEST_F(PhysicsTest, KinematicBodyMovedThroughStaticTriggerEntersAndExitsOnce) {
    GameObject* gate = MakeBox("gate", Vector3(0, 0, 0), Vector3(1, 1, 1), true);
    auto* gateRec = gate->AddComponent<Recorder>();
    GameObject* mover = MakeBox("mover", Vector3(-4, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
    Rigidbody* rb = AddBody(mover, true);
    auto* moverRec = mover->AddComponent<Recorder>();

    Steps(1);
    for (int i = 0; i < 40; ++i) {
        rb->MovePosition(rb->Position() + Vector3(0.2f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(mover->GetTransform()->Position().x, 4.0f, 1e-3f);
    EXPECT_EQ(gateRec->Changes(), (std::vector<std::string>{"trigger-enter mover", "trigger-exit mover"}));
    EXPECT_EQ(moverRec->Changes(), (std::vector<std::string>{"trigger-enter gate", "trigger-exit gate"}));
    EXPECT_GT(gateRec->Count("trigger-stay mover"), 3);
}

// Deep inside a trigger (the inner shapes overlap) a body is still touching it every step, whatever its shape:
// an offset capsule, which the body holds as a part, a capsule and a sphere at its centre. A solid box still
// pushes a body sunk into it out.
TEST_F(PhysicsTest, ABodyDeepInsideATriggerStaysInItEveryStepAndASolidPushesItOut) {
    struct Shape {
        const char* name;
        void (*add)(GameObject*);
    };
    const Shape shapes[] = {
        {"offset capsule",
         [](GameObject* o) {
             GameObject* part = GameObject::Create("walker");
             part->GetTransform()->SetParent(o->GetTransform(), false);
             auto* c = part->AddComponent<CapsuleCollider>();
             c->SetRadius(0.25f);
             c->SetHeight(1.5f);
             c->SetCenter(Vector3(0, -0.75f, 0));
         }},
        {"capsule",
         [](GameObject* o) {
             auto* c = o->AddComponent<CapsuleCollider>();
             c->SetRadius(0.25f);
             c->SetHeight(1.5f);
         }},
        {"sphere", [](GameObject* o) { o->AddComponent<SphereCollider>()->SetRadius(0.4f); }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        GameObject* room = MakeBox("room", Vector3(0, 0, 0), Vector3(3, 3, 3), true);
        auto* roomRec = room->AddComponent<Recorder>();
        GameObject* walker = GameObject::Create("walker");
        walker->GetTransform()->SetPosition(Vector3(-3, 0.4f, 0));
        shape.add(walker);
        Rigidbody* rb = AddBody(walker, true);
        Steps(1);
        int inside = 0;
        for (int i = 0; i < 60; ++i) {
            rb->MovePosition(rb->Position() + Vector3(0.1f, 0, 0));
            Steps(1);
            const float x = walker->GetTransform()->Position().x;
            if (x > -0.9f && x < 0.9f) ++inside;  // wholly inside the room
        }
        ASSERT_GT(inside, 10);
        EXPECT_EQ(roomRec->Changes(), (std::vector<std::string>{"trigger-enter walker", "trigger-exit walker"}));
        EXPECT_GE(roomRec->Count("trigger-stay walker"), inside);
        Object::DestroyImmediate(room);
        Object::DestroyImmediate(walker);
    }
    // A capsule body sunk into a solid block comes out on top of it.
    MakeBox("block", Vector3(0, 0, 0), Vector3(2, 1, 2));
    GameObject* sunk = GameObject::Create("sunk");
    sunk->GetTransform()->SetPosition(Vector3(0, 0.2f, 0));
    auto* capsule = sunk->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.0f);
    AddBody(sunk);
    Steps(60);
    EXPECT_GT(sunk->GetTransform()->Position().y, 0.9f);
}

TEST_F(PhysicsTest, TriggerMeetsTriggerOnlyWhenOneSideHasABody) {
    GameObject* air = MakeBox("air", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
    auto* airRec = air->AddComponent<Recorder>();
    GameObject* feeler = MakeBox("feeler", Vector3(0.5f, 0, 0), Vector3(1, 1, 1), true);
    AddBody(feeler, true);
    MakeBox("staticTrigger", Vector3(-0.5f, 0, 0), Vector3(1, 1, 1), true);
    MakeBox("staticSolid", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));

    Steps(3);
    EXPECT_EQ(airRec->Changes(), (std::vector<std::string>{"trigger-enter feeler"}));
    EXPECT_EQ(airRec->Count("trigger-stay feeler"), 2);
}

TEST_F(PhysicsTest, ColliderSwitchedOffInsideTriggerExitsAndEntersAgainWhenSwitchedOn) {
    GameObject* zone = MakeBox("zone", Vector3(0, 0, 0), Vector3(4, 4, 4), true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    GameObject* thing = MakeBox("thing", Vector3(0, 0, 0));
    AddBody(thing, false, false);
    auto* box = thing->GetComponent<BoxCollider>();

    Steps(2);
    box->SetEnabled(false);
    Steps(2);
    box->SetEnabled(true);
    Steps(2);
    thing->SetActive(false);
    Steps(2);
    thing->SetActive(true);
    Steps(2);
    EXPECT_EQ(zoneRec->Changes(),
              (std::vector<std::string>{"trigger-enter thing", "trigger-exit thing", "trigger-enter thing",
                                        "trigger-exit thing", "trigger-enter thing"}));
    // Destroying it ends the pair at once, naming the collider while it still exists.
    Object::Destroy(thing);
    Steps(2);
    EXPECT_EQ(zoneRec->Changes().back(), "trigger-exit thing");
    EXPECT_EQ(zoneRec->Count("trigger-exit thing"), 3);
}

TEST_F(PhysicsTest, LayerPairSwitchedOffStopsAnExistingContactAtTheNextStep) {
    GameObject* floor = MakeBox("floor", Vector3(0, 0, 0), Vector3(10, 1, 10));
    floor->SetLayer(8);
    GameObject* box = MakeBox("box", Vector3(0, 1.2f, 0));
    box->SetLayer(9);
    AddBody(box);
    auto* rec = box->AddComponent<Recorder>();

    Steps(60);
    ASSERT_EQ(rec->Changes(), (std::vector<std::string>{"enter floor"}));
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(1);
    EXPECT_EQ(rec->Changes(), (std::vector<std::string>{"enter floor", "exit floor"}));
    Steps(3);
    EXPECT_LT(box->GetTransform()->Position().y, 1.0f) << "the floor no longer holds it";
    // Switched on again while they overlap: the pair comes back without anything moving apart first.
    Physics::IgnoreLayerCollision(8, 9, false);
    Steps(1);
    EXPECT_EQ(rec->Changes(), (std::vector<std::string>{"enter floor", "exit floor", "enter floor"}));
}

TEST_F(PhysicsTest, CallbacksReachTheColliderObjectAndItsBodyObject) {
    GameObject* zone = MakeBox("zone", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    GameObject* carrier = GameObject::Create("carrier");
    carrier->GetTransform()->SetPosition(Vector3(-5, 0, 0));
    Rigidbody* rb = AddBody(carrier, true);
    auto* carrierRec = carrier->AddComponent<Recorder>();
    GameObject* hand = MakeBox("hand", Vector3(-4, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
    hand->GetTransform()->SetParent(carrier->GetTransform());
    auto* handRec = hand->AddComponent<Recorder>();
    auto* late = zone->AddComponent<Recorder>();
    late->SetEnabled(false);

    Steps(1);
    EXPECT_EQ(hand->GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
    for (int i = 0; i < 7; ++i) {
        rb->MovePosition(rb->Position() + Vector3(0.5f, 0, 0));
        Steps(1);
    }
    EXPECT_EQ(zoneRec->Changes(), (std::vector<std::string>{"trigger-enter hand"}));
    EXPECT_EQ(handRec->Changes(), (std::vector<std::string>{"trigger-enter zone"}));
    EXPECT_EQ(carrierRec->Changes(), (std::vector<std::string>{"trigger-enter zone"}));
    EXPECT_TRUE(late->events.empty()) << "disabled behaviours get no callbacks";
}

namespace {

// Counts callbacks by receiving object, in a list that outlives the receivers.
std::map<std::string, std::vector<std::string>> g_heard;

class Listener : public Behaviour {
public:
    bool destroyOwnObjectOnEnter = false;
    void OnTriggerEnter(Collider* o) override {
        g_heard[GetGameObject()->name].push_back("enter " + o->GetGameObject()->name);
        if (destroyOwnObjectOnEnter) Object::DestroyImmediate(GetGameObject());
    }
    void OnTriggerExit(Collider* o) override {
        g_heard[GetGameObject()->name].push_back("exit " + o->GetGameObject()->name);
    }
};

struct ExitCase {
    const char* name;
    std::function<void(GameObject* sensor)> endPair;
    int sensorExits;  // the collider's own object
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class PairEnds : public PhysicsTest, public ::testing::WithParamInterface<ExitCase> {};

// A trigger on a child of a kinematic body overlaps a wall; however the pair ends, the body's object hears the exit,
// as does the collider's own object while it is still active.
TEST_P(PairEnds, ExitReachesTheColliderObjectAndTheBodyObject) {
    g_heard.clear();
    GameObject* wall = MakeBox("wall", Vector3(0, 0, 0), Vector3(2, 2, 2));
    wall->AddComponent<Listener>();
    GameObject* carrier = GameObject::Create("carrier");
    AddBody(carrier, true);
    carrier->AddComponent<Listener>();
    GameObject* sensor = MakeBox("sensor", Vector3(0, 0, 0), Vector3(0.5f, 0.5f, 0.5f), true);
    sensor->GetTransform()->SetParent(carrier->GetTransform());
    sensor->AddComponent<Listener>();
    Steps(2);
    ASSERT_EQ(g_heard["carrier"], (std::vector<std::string>{"enter wall"}));
    ASSERT_EQ(g_heard["sensor"], (std::vector<std::string>{"enter wall"}));

    GetParam().endPair(sensor);
    Steps(2);
    auto exits = [](const std::string& who) {
        return static_cast<int>(std::count(g_heard[who].begin(), g_heard[who].end(), "exit sensor") +
                                std::count(g_heard[who].begin(), g_heard[who].end(), "exit wall"));
    };
    EXPECT_EQ(exits("carrier"), 1);
    EXPECT_EQ(exits("sensor"), GetParam().sensorExits);
    EXPECT_EQ(exits("wall"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PairEnds,
    ::testing::Values(
        ExitCase{"Disable", [](GameObject* s) { s->GetComponent<BoxCollider>()->SetEnabled(false); }, 1},
        // An inactive object gets no calls at all, exits included.
        ExitCase{"Deactivate", [](GameObject* s) { s->SetActive(false); }, 0},
        ExitCase{"DestroyCollider", [](GameObject* s) { Object::Destroy(s->GetComponent<BoxCollider>()); }, 1},
        ExitCase{"DestroyObject", [](GameObject* s) { Object::Destroy(s); }, 1},
        ExitCase{"MoveAway", [](GameObject* s) { s->GetTransform()->SetLocalPosition(Vector3(10, 0, 0)); }, 1}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// A receiver that destroys its own object at once from its enter call: the rest of that object's behaviours and
// its body's object get no enter, nothing freed is read, and the pair ends with exits on both sides (the dying
// object's behaviours hear theirs before their destroy calls).
TEST_F(PhysicsTest, ReceiverDestroyingItsOwnObjectInsideTriggerEnter) {
    for (const char* destroyer : {"sensor", "carrier"}) {
        g_heard.clear();
        GameObject* wall = MakeBox("wall", Vector3(0, 0, 0), Vector3(2, 2, 2));
        wall->AddComponent<Listener>();
        GameObject* carrier = GameObject::Create("carrier");
        AddBody(carrier, true);
        GameObject* sensor = MakeBox("sensor", Vector3(0, 0, 0), Vector3(0.5f, 0.5f, 0.5f), true);
        sensor->GetTransform()->SetParent(carrier->GetTransform());
        GameObject* receiver = std::string(destroyer) == "sensor" ? sensor : carrier;
        receiver->AddComponent<Listener>()->destroyOwnObjectOnEnter = true;
        receiver->AddComponent<Listener>();  // comes after the destroying one on the same object
        Ref<GameObject> carrierRef(carrier), sensorRef(sensor);
        Steps(2);
        EXPECT_FALSE(sensorRef) << destroyer;
        EXPECT_EQ(static_cast<bool>(carrierRef), receiver == sensor) << destroyer;
        EXPECT_EQ(g_heard[destroyer], (std::vector<std::string>{"enter wall", "exit wall", "exit wall"})) << destroyer;
        EXPECT_EQ(g_heard["wall"], (std::vector<std::string>{"enter sensor", "exit sensor"})) << destroyer;
        Object::DestroyImmediate(wall);
        if (carrierRef) Object::DestroyImmediate(carrierRef.Get());
        Steps(1);
    }
}

}  // namespace

namespace {
// Switches another object's behaviour on when something enters its trigger.
class Switcher : public Behaviour {
public:
    Behaviour* target = nullptr;
    void OnTriggerEnter(Collider*) override {
        if (target) target->SetEnabled(true);
    }
};
}  // namespace

// Pairs nobody may hear make no events, but they are still followed: a receiver added later hears the ongoing
// contact as a stay, and a started receiver switched on by an earlier call of the same step hears that step.
TEST_F(PhysicsTest, ContactsWithoutReceiversAreFollowedForReceiversThatComeLater) {
    // Made first, so the gate's pair is delivered before the floor's in a step.
    GameObject* gate = MakeBox("gate", Vector3(20, 0, 0), Vector3(1, 1, 1), true);
    auto* switcher = gate->AddComponent<Switcher>();
    GameObject* mover = MakeBox("mover", Vector3(40, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
    AddBody(mover, true);
    MakeBox("floor", Vector3(0, 0, 0), Vector3(10, 1, 10));
    GameObject* box = MakeBox("box", Vector3(0, 2, 0));
    AddBody(box);
    Steps(100);

    auto* late = box->AddComponent<Recorder>();
    Steps(3);
    EXPECT_EQ(late->Changes(), std::vector<std::string>{}) << "no enter for a contact that began before";
    EXPECT_EQ(late->Count("stay floor"), 3) << "a stay each step from its start on";

    late->SetEnabled(false);
    late->events.clear();
    switcher->target = late;
    Steps(2);
    EXPECT_TRUE(late->events.empty());
    mover->GetComponent<Rigidbody>()->SetPosition(Vector3(20, 0, 0));
    Steps(1);
    EXPECT_EQ(late->Count("stay floor"), 1) << "switched on by the gate's enter of the same step";
}

// A body below another body follows the outer body's moves: after the outer one falls, queries find the inner one
// where its object now is.
TEST_F(PhysicsTest, ABodyBelowAFallingBodyIsFoundWhereItsObjectWent) {
    MakeBox("floor", Vector3(0, 0, 0), Vector3(10, 1, 10));
    GameObject* outer = MakeBox("outer", Vector3(0, 4, 0));
    AddBody(outer);
    GameObject* inner = MakeBox("inner", Vector3(3, 6, 0), Vector3(0.5f, 0.5f, 0.5f));
    AddBody(inner, true);
    inner->GetTransform()->SetParent(outer->GetTransform());
    Steps(100);
    const float top = inner->GetTransform()->Position().y + 0.25f;
    ASSERT_LT(top, 4.0f) << "the inner body came down with the outer one";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 20, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->GetGameObject(), inner);
    EXPECT_NEAR(hit.point.y, top, 1e-3f);
}
