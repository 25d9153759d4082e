/*
 * Watches the object's world height and turns each departure from and return to the starting
 * height into tutorial calls. Start must run first, because it records that height and looks up
 * the tutorials; Update then uses hasBeenLifted to act once per change. New tutorials go through
 * the level's TutorialManager, while running ones are ended directly.
 */
#include "game/flow/tutorials/TutorialLiftStateChanger.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialManager.h"

namespace {

// An object that is inactive when Start runs yields null, and its tutorial is then left out for
// good.
Tutorial* TutorialOf(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveInHierarchy() ? object->GetComponent<Tutorial>() : nullptr;
}

void QueueOnManager(Tutorial* tutorial) {
    if (TutorialManager* manager = TutorialManager::Instance(); manager && tutorial) manager->Queue(tutorial);
}

}  // namespace

void TutorialLiftStateChanger::Start() {
    originalHeight = Transform()->Position().y;
    liftTutorial = TutorialOf(onLiftSpawnTutorial);
    placeTutorial = TutorialOf(onPlaceSpawnTutorial);
    liftKillTutorial = TutorialOf(onLiftKillTutorial);
}

void TutorialLiftStateChanger::Update() {
    // Compared with a tolerance, since a moved object may not return to exactly the same float.
    // From 1.0, a move to 1.5 is a lift and the return to 1.0 a placing.
    const bool atRest = engine::Mathf::Approximately(Transform()->Position().y, originalHeight);
    if (!hasBeenLifted && !atRest) {
        hasBeenLifted = true;
        if (liftKillTutorial) liftKillTutorial->InstantKill();
        QueueOnManager(liftTutorial.Get());
        // Destroys this component, not the object it sits on; the placing branch is then not
        // reached.
        if (destroyOnLift) engine::Object::Destroy(this);
    } else if (hasBeenLifted && atRest) {
        // Once per lift: a changer that stays after placing would otherwise queue its tutorial every frame.
        hasBeenLifted = false;
        // Kill restarts the timer, so the lift tutorial stays for its minLifeTime from the placing
        // on.
        if (killLiftTutorialOnPlace && liftTutorial) liftTutorial->Kill();
        QueueOnManager(placeTutorial.Get());
        if (destroyOnPlace) engine::Object::Destroy(this);
    }
}

void TutorialLiftStateChanger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TutorialLiftStateChanger, Script>("TutorialLiftStateChanger")
        .Field("destroyOnLift", &TutorialLiftStateChanger::destroyOnLift)
        .Field("destroyOnPlace", &TutorialLiftStateChanger::destroyOnPlace)
        .Field("onLiftSpawnTutorial", &TutorialLiftStateChanger::onLiftSpawnTutorial)
        .Field("onPlaceSpawnTutorial", &TutorialLiftStateChanger::onPlaceSpawnTutorial)
        .Field("onLiftKillTutorial", &TutorialLiftStateChanger::onLiftKillTutorial)
        .Field("onPlaceKillTutorial", &TutorialLiftStateChanger::onPlaceKillTutorial)
        .Field("killLiftTutorialOnPlace", &TutorialLiftStateChanger::killLiftTutorialOnPlace);
}
