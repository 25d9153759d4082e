/*
 * Plays and stops the older whale train's sounds on request. Awake sorts this object's audio
 * sources by the name of their clip, and Start subscribes one handler to two senders, the
 * TrainWhale and the front light's collider. Whichever of them raises the event, the request ends
 * at the same three sources.
 */
#include "game/level/hazards/TrainSoundHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "game/level/hazards/TrainWhale.h"

namespace {
using TrainSoundCallback = engine::Delegate<engine::Object*, const PlayTrainSoundEventArgs&>;
}

void TrainSoundHandler::Awake() {
    // Sources are told apart by clip name alone, not by component order. If two carry the same
    // clip, the later one is kept; a name that matches nothing leaves its field unset.
    for (engine::AudioSource* source : GameObject()->GetComponents<engine::AudioSource>()) {
        if (!source->clip) continue;
        const std::string& clip = source->clip->name;
        if (clip == "trainBreaking") BreakingAudio = source;
        else if (clip == "whaletrain") MovingAudio = source;
        else if (clip == "whalewhistle") WhistlingAudio = source;
    }
}

void TrainSoundHandler::Start() {
    whale = GameObject()->GetComponent<TrainWhale>();
    if (whale) whale->TrainSoundEvent.Subscribe(TrainSoundCallback(this, &TrainSoundHandler::TrainSoundEventHandler));
    frontLight = GameObject()->GetComponentInChildren<LightRirCollider>();
    if (frontLight)
        frontLight->TrainSoundEvent.Subscribe(TrainSoundCallback(this, &TrainSoundHandler::TrainSoundEventHandler));
    else engine::Logger::Error("FrontLightCollider was not found");
}

void TrainSoundHandler::OnDestroy() {
    if (whale) whale->TrainSoundEvent.Unsubscribe(TrainSoundCallback(this, &TrainSoundHandler::TrainSoundEventHandler));
    if (frontLight)
        frontLight->TrainSoundEvent.Unsubscribe(TrainSoundCallback(this, &TrainSoundHandler::TrainSoundEventHandler));
}

void TrainSoundHandler::TrainSoundEventHandler(engine::Object*, const PlayTrainSoundEventArgs& request) {
    using Sound = PlayTrainSoundEventArgs::SoundType;
    engine::AudioSource* source = nullptr;
    switch (request.SoundToPlay()) {
        case Sound::Breaking: source = BreakingAudio.Get(); break;
        case Sound::StartMoving: source = MovingAudio.Get(); break;
        case Sound::Whistling: source = WhistlingAudio.Get(); break;
        // Stopping concerns the running sound only, so a whistle or brake sound in progress plays
        // on. It returns early because the code after the switch starts a source.
        case Sound::StopMoving:
            if (MovingAudio) MovingAudio->Stop();
            return;
        default: engine::Logger::Warning("The SoundToPlay event was not recognized."); return;
    }
    // The source is null when Awake met no clip of that name; the request is then dropped
    // silently.
    if (source) source->Play();
}

void TrainSoundHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TrainSoundHandler, Script>("TrainSoundHandler");
}
