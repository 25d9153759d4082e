/*
 * Both halves of boolean packing: the writer gathers bits in a byte and the reader fetches a byte
 * whenever its count reaches a multiple of eight.
 */
#include "core/state/BooleanWriter.h"

#include "core/state/BooleanPacker.h"
#include "core/state/BooleanReader.h"

namespace CorvaneCore::State {

void BooleanWriter::Write(bool value) {
    if (!writer) return;
    // A full byte waits until the ninth value arrives, so after exactly eight booleans Close still
    // has one byte to write.
    if (written >= 1 && written % 8 == 0) {
        writer->Write(pack);
        pack = 0;
    }
    pack = BooleanPacker::Set(pack, written % 8, value);
    ++written;
}

void BooleanWriter::Close() {
    if (written >= 1 && writer) writer->Write(pack);
    writer = nullptr;
}

bool BooleanReader::Read() {
    if (read % 8 == 0) pack = reader ? reader->ReadByte() : 0;
    const bool value = BooleanPacker::Get(pack, read % 8);
    ++read;
    return value;
}

}  // namespace CorvaneCore::State
