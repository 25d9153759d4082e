/*
 * Holds the material slots' override layers in an array that is allocated on first need and filled
 * slot by slot. Item makes a missing layer, while Existing only looks, and resetting goes through
 * the latter so that it creates nothing. GetState and SetState must stay in step byte for byte,
 * because the layers' records follow one another with no lengths between them.
 */
#include "scene-components/rendering/MaterialCollection.h"

#include <algorithm>
#include <string>

#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "engine/core/Logger.h"

namespace CorvaneCore::Rendering {

std::vector<std::unique_ptr<MaterialWrapper>>& MaterialCollection::Materials() const {
    // A negative count is raised to 0 first; cast to size_t directly, it would become a huge array
    // length.
    if (!materials) materials.emplace(static_cast<size_t>(std::max(AllocationCount(), 0)));
    return *materials;
}

int MaterialCollection::Count() const { return static_cast<int>(Materials().size()); }

IMaterial* MaterialCollection::Item(int index) {
    auto& slots = Materials();
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    auto& slot = slots[static_cast<size_t>(index)];
    // When creation yields null the slot stays empty, so the next call tries again.
    if (!slot) slot = CreateMaterialWrapper(index);
    return slot.get();
}

MaterialWrapper* MaterialCollection::Existing(int index) const {
    // Tests the optional directly instead of calling Materials(), which would allocate the array.
    if (!materials || index < 0 || index >= static_cast<int>(materials->size())) return nullptr;
    return (*materials)[static_cast<size_t>(index)].get();
}

void MaterialCollection::SetDefaultState() {
    if (!materials) return;
    for (auto& slot : *materials)
        if (slot) slot->SetDefaultState();
}

void MaterialCollection::DefaultSlots(int from, int to) {
    for (int i = from; i < to; ++i)
        if (MaterialWrapper* layer = Existing(i)) layer->SetDefaultState();
}

void MaterialCollection::GetState(State::IWriter& writer) const {
    // Recording allocates the slot array if it is not there yet, but makes no layers.
    const auto& slots = Materials();
    if (slots.empty()) return;
    bool reported = false;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        if (static_cast<int>(i) >= TERMINATOR) {
            if (!reported)
                engine::Logger::Error("Material slots from " + std::to_string(TERMINATOR) +
                                      " up can not be recorded; their overrides are left out.");
            reported = true;
            continue;
        }
        writer.WriteByte(static_cast<int>(i));
        slots[i]->GetState(writer);
    }
    writer.Write(static_cast<uint8_t>(TERMINATOR));
}

void MaterialCollection::SetState(State::IReader& reader) {
    const int count = Count();
    if (count == 0) return;
    // Slot indices rise strictly up to the terminator, so the loop ends after at most 255 entries whatever the
    // record holds.
    int next = 0;
    // With three slots and a record of 1, a layer, 255: index 1 resets slot 0, slot 1 reads its
    // layer and next becomes 2, then the terminator resets slot 2.
    for (;;) {
        const int index = reader.ReadByte();
        if (index == TERMINATOR) {
            DefaultSlots(next, count);
            return;
        }
        // A repeated or falling index means the bytes can no longer be trusted to be in step, so
        // reading stops. Slots already read keep their new values and the rest are reset.
        if (index < next) {
            engine::Logger::Error("Unexpected value for index.");
            DefaultSlots(next, count);
            return;
        }
        // The upper end is capped at the slot count. With 2 slots and index 5, this resets up to
        // slot 1, and next then becomes 6, which leaves later calls an empty range.
        DefaultSlots(next, std::min(index, count));
        IMaterial* layer = index < count ? Item(index) : nullptr;
        if (layer) {
            layer->SetState(reader);
        } else {
            if (index >= count)
                engine::Logger::Warning("Material slot " + std::to_string(index) + " of the record is not here (" +
                                        std::to_string(count) + " slots); its overrides are skipped.");
            // Read the slot's record all the same, so that what follows it is read as what it is.
            MaterialWrapper discarded;
            discarded.SetState(reader);
        }
        next = index + 1;
    }
}

}  // namespace CorvaneCore::Rendering
