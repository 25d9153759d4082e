/*
 * Makes the nodes of a sequence's graph and wires them together. Nodes with and without code both
 * pass through Adopt, which sets the graph, behaviour and inputs before the behaviour is told it
 * exists. Inputs are plain pointers between nodes; ownership stays with the graph's own list.
 */
#include "engine/sequencer/Playable.h"

#include "engine/core/Logger.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

// Both lists are resized together, so one index check serves inputs and weights. A negative count
// gives 0.
void Playable::SetInputCount(int count) {
    const size_t n = static_cast<size_t>(std::max(0, count));
    inputs_.resize(n, nullptr);
    weights_.resize(n, 0.0f);
}

Playable* Playable::GetInput(int index) const {
    return index >= 0 && index < InputCount() ? inputs_[static_cast<size_t>(index)] : nullptr;
}

float Playable::GetInputWeight(int index) const {
    return index >= 0 && index < InputCount() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

void Playable::SetInputWeight(int index, float weight) {
    if (index >= 0 && index < InputCount()) weights_[static_cast<size_t>(index)] = weight;
}

void Playable::ConnectInput(int index, Playable* input, float weight) {
    if (index < 0) return;
    // Connecting slot 3 of a node with one input grows it to four, leaving 1 and 2 empty at weight
    // 0.
    if (index >= InputCount()) SetInputCount(index + 1);
    inputs_[static_cast<size_t>(index)] = input;
    weights_[static_cast<size_t>(index)] = weight;
}

Playable* PlayableGraph::CreatePlayable(int inputCount) { return Adopt(nullptr, inputCount); }

std::unique_ptr<PlayableBehaviour> PlayableGraph::CopyBehaviour(const PlayableBehaviour& templateBehaviour) {
    std::unique_ptr<Object> copy = TypeRegistry::Get().CloneObject(&templateBehaviour);
    auto* behaviour = dynamic_cast<PlayableBehaviour*>(copy.get());
    if (!behaviour) {
        Logger::Error("A script playable's template of type " + std::string(templateBehaviour.TypeName()) +
                      " cannot be copied: the type is not registered.");
        return nullptr;
    }
    // `behaviour` points at this same object, so the first owner must let go before the second
    // takes it.
    copy.release();
    return std::unique_ptr<PlayableBehaviour>(behaviour);
}

Playable* PlayableGraph::Adopt(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount) {
    auto playable = std::make_unique<Playable>();
    playable->graph_ = this;
    playable->behaviour_ = std::move(behaviour);
    playable->SetInputCount(inputCount);
    Playable* raw = playable.get();
    playables_.push_back(std::move(playable));
    // Runs last, so OnPlayableCreate finds the graph and inputs already set.
    if (raw->behaviour_) raw->behaviour_->OnPlayableCreate(*raw);
    return raw;
}

}  // namespace engine
