/*
 * Reacts when a collider with the configured tag enters the trigger: it can queue one tutorial on
 * the level's manager and end another. The two actions are independent, and either may be left
 * unset.
 */
#include "game/flow/tutorials/TutorialStateChanger.h"

#include <cctype>
#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialManager.h"

namespace {

// Equal lengths are checked first, so one index is valid for both strings.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

void TutorialStateChanger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !SameIgnoringCase(other->GetGameObject()->tag, tagOfCollider)) return;
    if (tutorial) {
        if (Tutorial* queued = tutorial->GetComponent<Tutorial>()) {
            if (TutorialManager* manager = TutorialManager::Instance()) manager->Queue(queued);
            // The whole object goes, so the trigger works once; it stays if the referenced object
            // carries no Tutorial.
            if (destroyOnCollision) engine::Object::Destroy(GameObject());
        }
    }
    if (onEnterDestroyTutorial) {
        if (Tutorial* ended = onEnterDestroyTutorial->GetComponent<Tutorial>()) {
            // Works on a tutorial still waiting in the queue too: the kill flag stays set until
            // its turn comes.
            ended->InstantKill();
            if (destroyOnCollision) engine::Object::Destroy(GameObject());
        }
    }
}

void TutorialStateChanger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TutorialStateChanger, Script>("TutorialStateChanger")
        .Field("destroyOnCollision", &TutorialStateChanger::destroyOnCollision)
        .Field("tagOfCollider", &TutorialStateChanger::tagOfCollider)
        .Field("tutorial", &TutorialStateChanger::tutorial)
        .Field("onEnterDestroyTutorial", &TutorialStateChanger::onEnterDestroyTutorial);
}
