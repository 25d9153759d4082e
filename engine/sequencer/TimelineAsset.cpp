/*
 * Works out a sequence's length, finds its tracks by name and registers its fields. Empty track
 * slots are skipped throughout.
 */
#include "engine/sequencer/TimelineAsset.h"

#include <algorithm>
#include <cmath>

#include "engine/registry/TypeRegistry.h"

namespace engine {

double TimelineAsset::Duration() const {
    if (fixedDuration > 0.0 && std::isfinite(fixedDuration)) return fixedDuration;
    double end = 0.0;
    // Clips at 0 lasting 2 and at 1.5 lasting 3 end at 2 and 4.5, giving 4.5; without clips the
    // length is 0.
    for (const auto& slot : tracks)
        if (slot.Get())
            for (const TimelineClip& clip : slot.Get()->clips)
                if (std::isfinite(clip.End())) end = std::max(end, clip.End());
    return end;
}

TrackAsset* TimelineAsset::FindTrack(std::string_view trackName) const {
    // With duplicate names the first track wins.
    for (const auto& slot : tracks)
        if (slot.Get() && slot.Get()->name == trackName) return slot.Get();
    return nullptr;
}

void TimelineAsset::RegisterType(TypeRegistry& registry) {
    registry.Register<TimelineAsset, Object>("TimelineAsset")
        .Field("tracks", &TimelineAsset::tracks)
        .Field("fixedDuration", &TimelineAsset::fixedDuration);
}

}  // namespace engine
