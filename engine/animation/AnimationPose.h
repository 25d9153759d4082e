#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class AnimationClip;

// The properties one player or animator drives below its object, and the weighted blend of this frame's
// samples. Each frame: Begin; then layer by layer, highest first: BeginLayer, CountWeight for every clip of the
// layer in play, AddClip for each of them, EndLayer; then Apply. Within a layer a property's weights are
// normalised when they add up to more than 1; a layer takes its share of each property it animates and leaves
// the rest to the layers below, and what no layer takes keeps the property's current value. Properties no
// clip sampled this frame are left alone.
class AnimationPose {
public:
    void SetRoot(GameObject* root);
    GameObject* Root() const { return root_.Get(); }
    // With root motion on, the root object's own position and rotation curves are not written by Apply (the
    // animator turns them into movement deltas).
    void SetRootMotion(bool on) { rootMotion_ = on; }

    // The property slot of each curve of the clip, -1 for a curve whose property is not there (warned once).
    std::vector<int> Bind(const AnimationClip& clip);
    // Forgets every property (objects below the root changed, or clips did).
    void Clear();

    void Begin();
    void BeginLayer();
    // Adds a clip's weight to the layer's total for each property the clip animates.
    void CountWeight(const std::vector<int>& slots, float weight);
    // Samples every bound curve of the clip at `time` (already inside the clip) with its weight in the layer.
    void AddClip(const AnimationClip& clip, const std::vector<int>& slots, float time, float weight);
    void EndLayer();
    void Apply();
    // The whole sequence for one clip at full weight.
    void SampleOne(const AnimationClip& clip, const std::vector<int>& slots, float time);

    // True for a slot that stands for the root's position or rotation while root motion is on.
    bool IsRootSlot(int slot) const;
    int SlotCount() const { return static_cast<int>(slots_.size()); }

private:
    struct Slot {
        AnimatedProperty property;
        std::string key;
        int transform = -1;  // index into transforms_ for transform properties
        bool root = false;
        float sum = 0.0f;
        float weight = 0.0f;
        float remaining = 1.0f;    // the share lower layers may still take
        float layerWeight = 0.0f;  // this layer's total weight
        unsigned stamp = 0;
        unsigned layerStamp = 0;
    };
    // Transform channels: position 0-2, Euler angles 3-5, rotation 6-9, scale 10-12.
    static constexpr int CHANNELS = 13;
    struct TransformSlot {
        Ref<Transform> transform;
        int channel[CHANNELS];
        unsigned stamp = 0;
        // The rotation last written from Euler curves and the angles it came from: while the transform still
        // holds it, the angles are reused rather than read back (which is slow and may pick other, equal angles).
        Quaternion written;
        Vector3 writtenEuler;
        bool hasWritten = false;
    };

    int SlotFor(const std::string& path, const std::string& type, const std::string& property, bool& missing);

    Ref<GameObject> root_;
    bool rootMotion_ = false;
    std::vector<Slot> slots_;
    std::vector<TransformSlot> transforms_;
    std::vector<int> touched_;
    std::vector<int> touchedTransforms_;
    std::vector<int> layerTouched_;
    std::vector<std::string> missing_;  // bindings already warned about
    unsigned stamp_ = 0;
    unsigned layerStamp_ = 0;
};

}  // namespace engine
