#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/state/IState.h"
#include "scene-components/rendering/IMaterial.h"
#include "scene-components/rendering/MaterialWrapper.h"

namespace CorvaneCore::Rendering {

// One override layer per material slot of something drawn, each made on first use and kept. The slot array is
// made on first use with AllocationCount() empty entries and keeps that length.
//
// Record: for each slot in index order whose layer exists, the slot index (one byte) and the layer's record, then
// the terminator 255; nothing at all when there are no slots. Reading gives the slots the record skips their
// remembered values. A slot the record has but this collection lacks (its writer had more slots) is read past and
// dropped, so the rest of the record stays in step; slots from 255 up cannot be recorded (their index would read
// as the terminator) and are left out with an error line.
class MaterialCollection : public IMaterialCollection, public State::IState {
public:
    static constexpr int TERMINATOR = 255;

    IMaterial* Item(int index) override;
    // The slot's layer when it has been made; null otherwise (none is made).
    MaterialWrapper* Existing(int index) const;
    int Count() const;
    // Whether the slot array exists.
    bool Initialized() const { return materials.has_value(); }
    // Every existing layer back to its remembered values; nothing before the slot array exists.
    void SetDefaultState();

    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    // The number of slots, read when the array is made.
    virtual int AllocationCount() const = 0;

protected:
    // The layer of a slot; null when the slot has nothing to wrap.
    virtual std::unique_ptr<MaterialWrapper> CreateMaterialWrapper(int index) = 0;
    std::vector<std::unique_ptr<MaterialWrapper>>& Materials() const;

private:
    void DefaultSlots(int from, int to);
    mutable std::optional<std::vector<std::unique_ptr<MaterialWrapper>>> materials;
};

}  // namespace CorvaneCore::Rendering
