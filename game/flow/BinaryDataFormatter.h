#pragma once

#include "game/flow/IDataFormatter.h"

// The saves' formatter: records as binary object-graph streams ([MS-NRBF]) in the shape SaveFormat fixes.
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
    bool DeserializeValue(MemoryStream& stream, T& value);
};
