#pragma once

#include <string>
#include <vector>

#include "core/state/IReader.h"
#include "core/state/IState.h"
#include "core/state/IWriter.h"
#include "core/utility/SequenceMode.h"
#include "engine/core/Logger.h"
#include "engine/platform/Random.h"

namespace CorvaneCore::Utility {

// An element array stepped by a mode (audio clip choices and the like). Get returns the element at the current
// position, then moves the position on. Positions are always kept inside the array: a position from outside
// (constructor, setter, state record) is refused with an error and the start position is used instead.
template <class T>
class Sequence : public State::IState {
public:
    // Starts at a random position for the random modes, else at 0. The position is part of the state record
    // for every mode but StatelessRandom, whose name says it keeps none.
    Sequence(std::vector<T> elements, SequenceMode mode)
        : elements_(std::move(elements)),
          index_(GetStartIndex(mode, Count(), 0)),
          hasState_(mode != SequenceMode::StatelessRandom) {}

    Sequence(std::vector<T> elements, int index) : elements_(std::move(elements)), hasState_(true) { SetIndex(index); }

    // The element at the current position, then the position moves on; T{} (and nothing logged) when empty.
    T Get(SequenceMode mode) {
        if (elements_.empty()) return T{};
        const int next = GetNextIndex(mode, index_, Count());
        if (next == -1) return T{};
        T element = elements_[static_cast<size_t>(index_)];
        index_ = next;
        return element;
    }

    T Get(int index, SequenceMode mode) {
        if (!IsInRange(index)) {
            engine::Logger::Error("Index " + std::to_string(index) + " is not in range.");
            return T{};
        }
        index_ = index;
        return Get(mode);
    }

    int Index() const { return index_; }
    void SetIndex(int index) {
        if (elements_.empty() && index == 0) {
            index_ = 0;
            return;
        }
        if (!IsInRange(index)) {
            engine::Logger::Error("Index " + std::to_string(index) + " is not in range.");
            index_ = 0;
            return;
        }
        index_ = index;
    }
    bool HasState() const { return hasState_; }
    int Count() const { return static_cast<int>(elements_.size()); }
    int IndexOf(const T& element) const {
        for (size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i] == element) return static_cast<int>(i);
        return -1;
    }
    bool IsInRange(int index) const { return index >= 0 && index < Count(); }
    const std::vector<T>& Elements() const { return elements_; }

    void GetState(State::IWriter& writer) const override {
        if (hasState_) writer.WriteByte(index_);
    }
    void SetState(State::IReader& reader) override {
        if (hasState_) {
            SetIndex(reader.ReadByte());
        } else {
            index_ = Count() > 0 ? engine::Random::Range(0, Count()) : 0;
        }
    }

    static int GetStartIndex(SequenceMode mode, int count, int defaultIndex) {
        switch (mode) {
            case SequenceMode::UniqueRandom:
            case SequenceMode::Random:
            case SequenceMode::StatelessRandom: return count > 0 ? engine::Random::Range(0, count) : 0;
            default: return defaultIndex;
        }
    }

    static int GetNextIndex(SequenceMode mode, int index, int length) {
        if (length <= 0) return -1;
        switch (mode) {
            case SequenceMode::UniqueRandom:
                return length >= 2 ? (index + engine::Random::Range(1, length)) % length : 0;
            case SequenceMode::Random:
            case SequenceMode::StatelessRandom: return engine::Random::Range(0, length);
            case SequenceMode::Stay: return index;
            case SequenceMode::Sequential: return index + 1 < 0 ? 0 : (index + 1 > length - 1 ? length - 1 : index + 1);
            case SequenceMode::SequentialCycle:
            default: return (index + 1) % length;
        }
    }

private:
    std::vector<T> elements_;
    int index_ = 0;
    bool hasState_ = false;
};

}  // namespace CorvaneCore::Utility
