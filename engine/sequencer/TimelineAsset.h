#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/registry/SubtypeSlot.h"
#include "engine/sequencer/TrackAsset.h"

namespace engine {

class TypeRegistry;

// A sequence: tracks of clips along a time line ("type: TimelineAsset" under the resources, or made by code). Its
// length is the end of its last clip, unless `fixedDuration` is above 0.
class TimelineAsset : public Object {
public:
    std::vector<SubtypeSlot<TrackAsset>> tracks;
    double fixedDuration = 0.0;

    double Duration() const;
    // The track of that name, or null.
    TrackAsset* FindTrack(std::string_view trackName) const;
    // Appends a track (made by code).
    template <class T>
    T* CreateTrack(std::string trackName) {
        auto track = std::make_shared<T>();
        track->name = std::move(trackName);
        T* raw = track.get();
        tracks.push_back({std::move(track)});
        return raw;
    }

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
