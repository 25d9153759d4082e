#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/flow/saves/IDataFormatter.h"

// The saves' formatter: records as binary object-graph streams ([MS-NRBF]) in the shape SaveFormat fixes. The
// level collection, written at every save point, goes through SaveFormat's direct stream writer and reader; a
// stream the direct reader does not take is read through the object graph, which also gives every refusal its
// reason.
class BinaryDataFormatter : public IDataFormatter {
public:
    bool Serialize(MemoryStream& stream, const LevelCollection& value) override;
    bool Serialize(MemoryStream& stream, const std::vector<SaveGameHeader>& value) override;
    bool TryDeserialize(MemoryStream& stream, LevelCollection& value) override;
    bool TryDeserialize(MemoryStream& stream, std::vector<SaveGameHeader>& value) override;

private:
    template <class T>
    bool SerializeValue(MemoryStream& stream, const T& value);
    template <class T>
    bool DeserializeValue(std::span<const uint8_t> bytes, T& value);

    std::vector<uint8_t> scratch;  // the last direct encode, reused so that saving does not allocate
};
