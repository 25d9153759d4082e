/*
 * Binds clip curves to live properties once, then blends samples into them frame by frame. SlotFor
 * gives each distinct property one entry in slots_, and transform properties also register in a
 * per-transform channel table, so Apply can write position, rotation and scale as whole values.
 * Callers refer to slots by index, and those indices hold only until Clear. Running stamps, rather
 * than a sweep over all slots, tell which accumulated values belong to the present frame and
 * layer; CountWeight resets stale ones on first touch.
 */
#include "engine/animation/AnimationPose.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Flattens kind and component into one index of TransformSlot::channel: component 3 of
// LocalRotation becomes 6 + 3 = 9. SlotFor uses the result as an index unchecked, so a kind that
// counts as a transform property needs a case here.
int ChannelOf(const AnimatedProperty& p) {
    using K = AnimatedProperty::Kind;
    switch (p.kind) {
        case K::LocalPosition: return p.channel;
        case K::LocalEulerAngles: return 3 + p.channel;
        case K::LocalRotation: return 6 + p.channel;
        case K::LocalScale: return 10 + p.channel;
        default: return -1;
    }
}

// The sum already holds weighted values. Below full weight the current value fills the gap: sum 3
// at weight 0.5 over a current 10 gives 3 + 5 = 8. From 1 up the current value drops out.
float Blend(float sum, float weight, float current) {
    return weight >= 1.0f ? sum / weight : sum + (1.0f - weight) * current;
}

}  // namespace

void AnimationPose::SetRoot(GameObject* root) {
    // Setting the same root again must keep the slots, since callers still hold indices into them.
    if (root_.Get() == root) return;
    Clear();
    root_ = root;
}

// Indices handed out by Bind mean nothing after this, so clips have to be bound again. The list of
// missing bindings survives, which keeps a rebind from repeating old warnings.
void AnimationPose::Clear() {
    slots_.clear();
    transforms_.clear();
    touched_.clear();
    touchedTransforms_.clear();
}

int AnimationPose::SlotFor(const std::string& path, const std::string& type, const std::string& property,
                           bool& missing) {
    missing = false;
    // The line breaks keep the parts apart, so "a" + "bc" and "ab" + "c" do not share a key.
    std::string key = path + '\n' + type + '\n' + property;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].key == key) return static_cast<int>(i);
    AnimatedProperty p;
    if (!AnimationBindings::Resolve(root_.Get(), path, type, property, p)) {
        // A failed lookup is not stored, so a later Bind tries it again.
        missing = true;
        return -1;
    }
    Slot slot;
    slot.key = std::move(key);
    if (p.IsTransform()) {
        Transform* t = static_cast<Transform*>(p.owner.Get());
        auto it = std::find_if(transforms_.begin(), transforms_.end(),
                               [t](const TransformSlot& s) { return s.transform.Get() == t; });
        if (it == transforms_.end()) {
            TransformSlot ts;
            ts.transform = t;
            std::fill(std::begin(ts.channel), std::end(ts.channel), -1);
            transforms_.push_back(ts);
            // push_back may have moved the storage, so the iterator is taken anew.
            it = transforms_.end() - 1;
        }
        slot.transform = static_cast<int>(it - transforms_.begin());
        // The slot itself is pushed further down, so the present size is the index it will get.
        it->channel[ChannelOf(p)] = static_cast<int>(slots_.size());
        using K = AnimatedProperty::Kind;
        // Scale is left out because root motion takes over position and rotation only.
        slot.root = root_ && t == root_->GetTransform() && p.kind != K::LocalScale;
    }
    slot.property = std::move(p);
    slots_.push_back(std::move(slot));
    return static_cast<int>(slots_.size()) - 1;
}

std::vector<int> AnimationPose::Bind(const AnimationClip& clip) {
    std::vector<int> map;
    map.reserve(clip.curves.size());
    for (const auto& c : clip.curves) {
        bool missing = false;
        // A -1 goes into the list too, as AddClip pairs slots[i] with curves[i].
        map.push_back(SlotFor(c.path, c.type, c.property, missing));
        if (!missing) continue;
        std::string what = "'" + c.type + "." + c.property + "' at '" + c.path + "'";
        // The text leaves out the clip's name, so several clips lacking the same property give one
        // warning.
        if (std::find(missing_.begin(), missing_.end(), what) != missing_.end()) continue;
        missing_.push_back(what);
        Logger::Warning("Clip '" + clip.name + "' animates " + what + " which '" +
                        (root_ ? root_->name : std::string("(none)")) + "' does not have.");
    }
    return map;
}

bool AnimationPose::IsRootSlot(int slot) const {
    return rootMotion_ && slot >= 0 && slot < static_cast<int>(slots_.size()) && slots_[slot].root;
}

void AnimationPose::Begin() {
    // Slots start at stamp 0 and the first frame is 1, so a new slot counts as stale until it is
    // weighed.
    ++stamp_;
    touched_.clear();
    touchedTransforms_.clear();
}

void AnimationPose::BeginLayer() {
    ++layerStamp_;
    layerTouched_.clear();
}

void AnimationPose::CountWeight(const std::vector<int>& slots, float weight) {
    if (weight <= 0.0f) return;
    for (int index : slots) {
        if (index < 0) continue;
        Slot& s = slots_[index];
        if (s.stamp != stamp_) {
            s.stamp = stamp_;
            s.sum = 0.0f;
            s.weight = 0.0f;
            s.remaining = 1.0f;
            // A transform is listed once however many of its channels are driven, because Apply
            // handles it as a unit.
            if (s.transform >= 0) {
                TransformSlot& ts = transforms_[s.transform];
                if (ts.stamp != stamp_) {
                    ts.stamp = stamp_;
                    touchedTransforms_.push_back(s.transform);
                }
            } else {
                touched_.push_back(index);
            }
        }
        if (s.layerStamp != layerStamp_) {
            s.layerStamp = layerStamp_;
            s.layerWeight = 0.0f;
            layerTouched_.push_back(index);
        }
        s.layerWeight += weight;
    }
}

void AnimationPose::AddClip(const AnimationClip& clip, const std::vector<int>& slots, float time, float weight) {
    if (weight <= 0.0f) return;
    // Keeps the index inside both lists when the clip's curve count differs from the one it was
    // bound with.
    const size_t n = std::min(slots.size(), clip.curves.size());
    for (size_t i = 0; i < n; ++i) {
        int index = slots[i];
        if (index < 0) continue;
        Slot& s = slots_[index];
        // A clip whose weight was not counted in this layer adds nothing.
        if (s.layerStamp != layerStamp_ || s.remaining <= 0.0f) continue;
        // Two clips at 0.75 total 1.5, so with remaining at 1 each gets 0.5; at 0.25 and 0.5 the
        // divisor is 1 and the weights stand. The division needs the full total, hence CountWeight
        // for the whole layer before its first AddClip.
        const float share = weight * s.remaining / std::max(1.0f, s.layerWeight);
        s.sum += share * clip.curves[i].curve.Evaluate(time);
        s.weight += share;
    }
}

void AnimationPose::EndLayer() {
    for (int index : layerTouched_) {
        Slot& s = slots_[index];
        // A layer weighing 0.6 leaves 0.4 to those below; a total above 1 clamps to 0, so they get
        // nothing.
        s.remaining *= std::max(0.0f, 1.0f - s.layerWeight);
    }
    layerTouched_.clear();
}

void AnimationPose::SampleOne(const AnimationClip& clip, const std::vector<int>& slots, float time) {
    Begin();
    BeginLayer();
    CountWeight(slots, 1.0f);
    AddClip(clip, slots, time, 1.0f);
    EndLayer();
    Apply();
}

void AnimationPose::Apply() {
    for (int index : touched_) {
        Slot& s = slots_[index];
        if (!s.property.Alive() || s.weight <= 0.0f) continue;
        s.property.Set(Blend(s.sum, s.weight, s.property.Get()));
    }
    for (int index : touchedTransforms_) {
        TransformSlot& ts = transforms_[index];
        Transform* t = ts.transform.Get();
        if (!t) continue;
        // Blended value of a channel sampled this frame, else -1 marks it untouched.
        auto channel = [&](int c, float current, bool& any) {
            int si = ts.channel[c];
            if (si < 0) return current;
            const Slot& s = slots_[si];
            if (s.stamp != stamp_ || s.weight <= 0.0f || (rootMotion_ && s.root)) return current;
            any = true;
            return Blend(s.sum, s.weight, current);
        };
        // True when every channel of [first, first + n) is fully decided by this frame's samples, so the current
        // value need not be read (turning a rotation into Euler angles is the costly read).
        auto whole = [&](int first, int n) {
            for (int c = first; c < first + n; ++c) {
                int si = ts.channel[c];
                if (si < 0) return false;
                const Slot& s = slots_[si];
                if (s.stamp != stamp_ || s.weight < 1.0f || (rootMotion_ && s.root)) return false;
            }
            return true;
        };
        bool any = false;
        Vector3 p = t->LocalPosition();
        // The order in which these calls run does not matter, as each can only turn the flag on.
        Vector3 moved(channel(0, p.x, any), channel(1, p.y, any), channel(2, p.z, any));
        if (any) t->SetLocalPosition(moved);
        any = false;
        bool hasEuler = ts.channel[3] >= 0 || ts.channel[4] >= 0 || ts.channel[5] >= 0;
        if (hasEuler) {
            Vector3 e;
            if (!whole(3, 3)) {
                const Quaternion q = t->LocalRotation();
                const Quaternion& w = ts.written;
                // An exact match means the stored angles still describe the rotation.
                const bool same = ts.hasWritten && q.x == w.x && q.y == w.y && q.z == w.z && q.w == w.w;
                e = same ? ts.writtenEuler : t->LocalEulerAngles();
            }
            Vector3 turned(channel(3, e.x, any), channel(4, e.y, any), channel(5, e.z, any));
            if (any) {
                t->SetLocalRotation(Quaternion::Euler(turned));
                // Read back rather than kept from the line above, so the next comparison sees
                // exactly what the transform stores.
                ts.written = t->LocalRotation();
                ts.writtenEuler = turned;
                ts.hasWritten = true;
            }
        }
        any = false;
        bool hasQuaternion = ts.channel[6] >= 0 || ts.channel[7] >= 0 || ts.channel[8] >= 0 || ts.channel[9] >= 0;
        if (hasQuaternion) {
            // Runs after the Euler part, so a channel not sampled here starts from the rotation
            // just written there.
            Quaternion q = t->LocalRotation();
            Quaternion r(channel(6, q.x, any), channel(7, q.y, any), channel(8, q.z, any), channel(9, q.w, any));
            // Four separately blended components need not form a unit quaternion.
            if (any) t->SetLocalRotation(r.Normalized());
        }
        any = false;
        Vector3 s = t->LocalScale();
        Vector3 scaled(channel(10, s.x, any), channel(11, s.y, any), channel(12, s.z, any));
        if (any) t->SetLocalScale(scaled);
    }
}

}  // namespace engine
