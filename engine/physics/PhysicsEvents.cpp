#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

// Contact and trigger events: touching pairs after each step, diffed with the last step's, then delivered.
namespace engine {
namespace {

// The object of the collider's body when that is not the collider's own object (null otherwise).
GameObject* BodyObjectOf(Collider* c) {
    Rigidbody* body = c->AttachedRigidbody();
    GameObject* object = body ? body->GetGameObject() : nullptr;
    return object == c->GetGameObject() ? nullptr : object;
}

// Whether any behaviour on the object could hear an event of this step: only started ones are called, and none
// starts during a step (one switched on by an earlier call of the step is called).
bool MayHear(const GameObject* object) {
    if (!object) return false;
    for (const auto& comp : object->Components())
        if (const auto* b = ComponentCast<Behaviour>(comp.get()); b && b->HasStarted()) return true;
    return false;
}

// A behaviour's call for each kind of event (indexed by EventKind), with the name a failing call is logged by.
template <class Argument>
struct EventCall {
    void (Behaviour::*call)(Argument);
    const char* name;
};
constexpr EventCall<Collider*> TRIGGER_CALLS[] = {{&Behaviour::OnTriggerEnter, "OnTriggerEnter"},
                                                  {&Behaviour::OnTriggerStay, "OnTriggerStay"},
                                                  {&Behaviour::OnTriggerExit, "OnTriggerExit"}};
constexpr EventCall<const Collision&> COLLISION_CALLS[] = {{&Behaviour::OnCollisionEnter, "OnCollisionEnter"},
                                                           {&Behaviour::OnCollisionStay, "OnCollisionStay"},
                                                           {&Behaviour::OnCollisionExit, "OnCollisionExit"}};

}  // namespace

PhysicsWorld::PendingEvent PhysicsWorld::MakeEvent(EventKind kind, const PairEntry& p) {
    bool exit = kind == EventKind::Exit;
    return {kind,          p.trigger,     Ref<Collider>(p.a),        Ref<Collider>(p.b),
            p.bodyObjectA, p.bodyObjectB, exit ? 0 : p.contactBegin, exit ? 0 : p.contactCount};
}

void PhysicsWorld::CollectPairs() {
    raw_.clear();
    btDispatcher* d = bt_->world.getDispatcher();
    int n = d->getNumManifolds();
    int order = 0;
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex() == KIND_NONE || o1->getUserIndex() == KIND_NONE) continue;
        bool trigger = IsTriggerKind(o0->getUserIndex()) || IsTriggerKind(o1->getUserIndex());
        // A trigger's callbacks take no contacts: one point per pair of colliders says they touch.
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet keeps points up to its breaking distance; only overlap or touch counts.
            if (pt.getDistance() > 0.0f) continue;
            Collider* a = ColliderOf(o0, pt.m_index0);
            Collider* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            if (trigger && a == lastA && b == lastB) continue;
            lastA = a;
            lastB = b;
            if (!LayersCollide(1u << a->layer_, 1u << b->layer_)) continue;
            RawContact r;
            r.trigger = trigger;
            r.order = order++;
            r.contact.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from b toward a
            r.contact.separation = pt.getDistance();
            if (a->GetInstanceID() > b->GetInstanceID()) {
                std::swap(a, b);
                normal = -normal;
            }
            r.a = a;
            r.b = b;
            r.idA = a->GetInstanceID();
            r.idB = b->GetInstanceID();
            r.contact.normal = normal;
            raw_.push_back(r);
        }
    }
    std::sort(raw_.begin(), raw_.end(), [](const RawContact& x, const RawContact& y) {
        if (x.idA != y.idA) return x.idA < y.idA;
        if (x.idB != y.idB) return x.idB < y.idB;
        return x.order < y.order;
    });
    current_.clear();
    contacts_.clear();
    for (const RawContact& r : raw_) {
        if (current_.empty() || current_.back().idA != r.idA || current_.back().idB != r.idB) {
            PairEntry p;
            p.idA = r.idA;
            p.idB = r.idB;
            p.a = r.a;
            p.b = r.b;
            p.bodyObjectA = BodyObjectOf(r.a);
            p.bodyObjectB = BodyObjectOf(r.b);
            p.trigger = r.trigger;
            p.contactBegin = static_cast<int>(contacts_.size());
            current_.push_back(p);
        }
        contacts_.push_back(r.contact);
        ++current_.back().contactCount;
    }
}

void PhysicsWorld::DiffAndDeliver() {
    events_.clear();
    size_t i = 0, j = 0;
    auto less = [](const PairEntry& x, const PairEntry& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; };
    // A pair none of whose objects has a behaviour that may hear it makes no event (a resting crate on the floor).
    auto add = [this](EventKind kind, const PairEntry& p) {
        if (MayHear(p.a->GetGameObject()) || MayHear(p.b->GetGameObject()) || MayHear(p.bodyObjectA.Get()) ||
            MayHear(p.bodyObjectB.Get()))
            events_.push_back(MakeEvent(kind, p));
    };
    while (i < previous_.size() || j < current_.size()) {
        if (j >= current_.size() || (i < previous_.size() && less(previous_[i], current_[j]))) {
            add(EventKind::Exit, previous_[i++]);
        } else if (i >= previous_.size() || less(current_[j], previous_[i])) {
            add(EventKind::Enter, current_[j++]);
        } else {
            ++i;
            add(EventKind::Stay, current_[j++]);
        }
    }
    previous_.swap(current_);
    delivering_ = true;
    for (size_t e = 0; e < events_.size(); ++e) Deliver(events_[e]);
    delivering_ = false;
    events_.clear();
}

void PhysicsWorld::Deliver(const PendingEvent& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return;
    DeliverSide(e.kind, e.trigger, a, b, e.bodyObjectA.Get(), e.contactBegin, e.contactCount, true);
    a = e.a.Get();
    b = e.b.Get();
    if (!a || !b) return;
    DeliverSide(e.kind, e.trigger, b, a, e.bodyObjectB.Get(), e.contactBegin, e.contactCount, false);
}

void PhysicsWorld::DeliverSide(EventKind kind, bool trigger, Collider* self, Collider* other, GameObject* bodyObject,
                               int contactBegin, int contactCount, bool selfIsA) {
    Ref<Collider> selfRef(self), otherRef(other);
    GameObject* selfObject = self->GetGameObject();
    Rigidbody* selfBody = self->AttachedRigidbody();
    if (bodyObject == selfObject) bodyObject = nullptr;

    // A nested delivery (a collider destroyed from inside a callback) must not overwrite the outer record.
    Collision nested;
    Collision& record = delivering_ && kind == EventKind::Exit && contactCount == 0 ? nested : scratch_;
    if (!trigger) {
        Rigidbody* otherBody = other->AttachedRigidbody();
        record.collider = other;
        record.rigidbody = otherBody;
        record.gameObject = otherBody ? otherBody->GetGameObject() : other->GetGameObject();
        record.transform = record.gameObject->GetTransform();
        Vector3 vs = selfBody ? selfBody->Velocity() : Vector3::Zero();
        Vector3 vo = otherBody ? otherBody->Velocity() : Vector3::Zero();
        record.relativeVelocity = vo - vs;
        record.contacts.clear();
        for (int k = 0; k < contactCount; ++k) {
            ContactPoint cp = contacts_[static_cast<size_t>(contactBegin + k)];
            if (!selfIsA) cp.normal = -cp.normal;
            cp.thisCollider = self;
            cp.otherCollider = other;
            record.contacts.push_back(cp);
        }
    }

    auto callOn = [&](GameObject* object) {
        if (!object) return;
        // A receiver may destroy anything at once, its own object included: nothing is read after a call
        // without checking that it is still there.
        Ref<GameObject> objectRef(object);
        for (size_t i = 0;; ++i) {
            if (!objectRef || !selfRef || !otherRef) return;
            // Destroyed at once by a call of this step: it hears nothing more until its teardown's exits.
            if (object->IsTakenOut()) return;
            const auto& components = object->Components();
            if (i >= components.size()) return;
            auto* behaviour = ComponentCast<Behaviour>(components[i].get());
            if (!behaviour || !behaviour->HasStarted() || behaviour->IsDestroyRequested() ||
                !behaviour->IsActiveAndEnabled())
                continue;
            const size_t k = static_cast<size_t>(kind);
            if (trigger)
                GuardedCall(behaviour, TRIGGER_CALLS[k].name, [&] { (behaviour->*TRIGGER_CALLS[k].call)(other); });
            else
                GuardedCall(behaviour, COLLISION_CALLS[k].name, [&] { (behaviour->*COLLISION_CALLS[k].call)(record); });
        }
    };
    Ref<GameObject> bodyRef(bodyObject);
    callOn(selfObject);
    if (bodyRef && selfRef) callOn(bodyRef.Get());
}

}  // namespace engine
