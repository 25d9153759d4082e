/*
 * Converts save records to and from bytes, with logged reasons for failures. Level collections try
 * SaveFormat's direct path first and fall back to the object graph, while header lists always use
 * the graph. Both graph paths are templates shared by the two record types. Writing builds a
 * graph, encodes it to a temporary buffer and copies that into the stream; reading runs the other
 * way.
 */
#include "game/flow/saves/BinaryDataFormatter.h"

#include <string>

#include "engine/core/Logger.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/flow/saves/SaveFormat.h"

namespace {

void LogFailure(const std::string& message) { engine::Logger::Error("[BinaryDataFormatter] " + message); }

}  // namespace

template <class T>
bool BinaryDataFormatter::SerializeValue(MemoryStream& stream, const T& value) {
    auto fail = [&](const std::string& reason) {
        LogFailure(std::string("Could not serialize ") + SaveFormat::TypeName(value) + ". Exception =\n" + reason);
        return false;
    };
    if (!stream.CanWrite()) return fail("the stream is not writable");
    engine::NrbfGraph graph;
    SaveFormat::ToGraph(value, graph);
    std::vector<uint8_t> bytes;
    std::string error;
    // Limited to the room left, so a graph that would overflow the stream fails without writing anything.
    if (!engine::NrbfWriter::Write(graph, bytes, error, stream.Remaining())) return fail(error);
    // Write copies all the bytes or none, so a failure here leaves the stream's position
    // unchanged.
    if (!stream.Write(bytes)) return fail("the stream has no room for " + std::to_string(bytes.size()) + " bytes");
    return true;
}

template <class T>
bool BinaryDataFormatter::DeserializeValue(std::span<const uint8_t> bytes, T& value) {
    // Emptied first, so a stream that fails before FromGraph runs cannot leave old data in the
    // caller's value.
    value = T();
    auto fail = [&](const std::string& reason) {
        LogFailure(std::string("Could not deserialize ") + SaveFormat::TypeName(value) + ". Exception =\n" + reason);
        return false;
    };
    engine::NrbfGraph graph;
    std::string error;
    if (!engine::NrbfReader::Read(bytes, graph, error)) return fail(error);
    switch (SaveFormat::FromGraph(graph, value, error)) {
        case SaveFormat::ReadResult::Ok: return true;
        // A sound stream of some other record is simply not a T.
        case SaveFormat::ReadResult::OtherType: return false;
        case SaveFormat::ReadResult::Malformed: return fail(error);
    }
    // The cases above all return; this covers a result outside the enumeration.
    return false;
}

bool BinaryDataFormatter::Serialize(MemoryStream& stream, const LevelCollection& value) {
    // A stream too long for the room left goes the graph way, which refuses it with the reason.
    if (stream.CanWrite() && SaveFormat::WriteStream(value, scratch, stream.Remaining()) && stream.Write(scratch))
        return true;
    // Also reached by a read-only stream, which SerializeValue refuses and logs.
    return SerializeValue(stream, value);
}

bool BinaryDataFormatter::Serialize(MemoryStream& stream, const std::vector<SaveGameHeader>& value) {
    return SerializeValue(stream, value);
}

bool BinaryDataFormatter::TryDeserialize(MemoryStream& stream, LevelCollection& value) {
    // Read once and kept, because ReadToEnd moves the position to the end and a second call would
    // give the fallback no bytes.
    std::span<const uint8_t> bytes = stream.ReadToEnd();
    if (SaveFormat::TryReadStream(bytes, value)) return true;
    return DeserializeValue(bytes, value);
}

bool BinaryDataFormatter::TryDeserialize(MemoryStream& stream, std::vector<SaveGameHeader>& value) {
    return DeserializeValue(stream.ReadToEnd(), value);
}
