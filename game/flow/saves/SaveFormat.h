#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/serialization/Nrbf.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/saves/SaveGameHeader.h"

// How the saved records look as an object graph: the classes, library, member names, member order and member types
// that saves of every earlier version carry. Reading is strict: a graph of any other shape is refused, so a save
// from another version of the classes is never half-read.
class SaveFormat {
public:
    static constexpr const char* LIBRARY_NAME = "Ulo, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    enum class ReadResult {
        Ok = 0,
        OtherType = 1,  // a sound graph whose root is some other type
        Malformed = 2,  // the root is the type, but the graph does not have the record's shape
    };

    static void ToGraph(const LevelCollection& collection, engine::NrbfGraph& graph);
    static void ToGraph(const std::vector<SaveGameHeader>& headers, engine::NrbfGraph& graph);

    // On anything but Ok the value is left empty; Malformed comes with an error text.
    static ReadResult FromGraph(const engine::NrbfGraph& graph, LevelCollection& collection, std::string& error);
    static ReadResult FromGraph(const engine::NrbfGraph& graph, std::vector<SaveGameHeader>& headers,
                                std::string& error);

    // The collection's stream written directly, without an object graph: the same bytes the graph writer gives
    // for ToGraph's graph. False, with `out` unspecified, when it would exceed maxBytes (the graph path then says
    // why).
    static bool WriteStream(const LevelCollection& collection, std::vector<uint8_t>& out, size_t maxBytes);
    // Reads a stream laid out exactly as WriteStream lays it out, with values FromGraph accepts. False, with the
    // collection empty, for anything else: a damaged stream, another record, another writer's layout; the graph
    // path then decides, so a false here is never a verdict on the stream.
    static bool TryReadStream(std::span<const uint8_t> bytes, LevelCollection& collection);

    // The type as a failure message names it.
    static const char* TypeName(const LevelCollection&) { return "LevelCollection"; }
    static const char* TypeName(const std::vector<SaveGameHeader>&) { return "SaveGameHeader[]"; }
};
