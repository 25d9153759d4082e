/*
 * Keeps key/value texts in a live vector that is searched from the front, with a second vector as
 * its saved form. Reads and writes touch only the live one; the load hook rebuilds it from the
 * saved form and the save hook copies it back. It lists its own keys, so no key registry is
 * written.
 */
#include "core/persistence/SerializableStorage.h"

#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Persistence {

// The pointer goes into the vector, so it must not be kept across a later append or clear.
SerializableStorage::InternalStorage* SerializableStorage::Find(const std::string& key) {
    for (auto& entry : internalLookup)
        if (entry.key == key) return &entry;
    return nullptr;
}

std::vector<std::string> SerializableStorage::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(internalLookup.size());
    for (auto& entry : internalLookup) keys.push_back(entry.key);
    return keys;
}

bool SerializableStorage::SetStringInternal(const std::string& key, const std::string& value) {
    if (InternalStorage* entry = Find(key)) entry->value = value;
    else internalLookup.emplace_back(key, value);
    return true;
}

bool SerializableStorage::DeleteAllInternal() {
    internalLookup.clear();
    return true;
}

bool SerializableStorage::TryGetStringInternal(const std::string& key, std::string& value) const {
    for (auto& entry : internalLookup)
        if (entry.key == key) {
            value = entry.value;
            return true;
        }
    value.clear();
    return false;
}

// Entries are replayed through SetStringInternal instead of copied, so duplicates merge: a=1, b=2,
// a=3 becomes a=3, b=2, with a still first.
void SerializableStorage::OnAfterDeserialize() {
    internalLookup.clear();
    for (auto& entry : internalStorage) SetStringInternal(entry.key, entry.value);
}

// Replaces the whole saved form, so edits made directly to it since loading are lost.
void SerializableStorage::OnBeforeSerialize() { internalStorage = internalLookup; }

void SerializableStorage::InternalStorage::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SerializableStorage::InternalStorage>("SerializableStorage.InternalStorage")
        .Qualified("CorvaneCore.Persistence.SerializableStorage+InternalStorage", "CorvaneCore")
        .Field("key", &SerializableStorage::InternalStorage::key)
        .Field("value", &SerializableStorage::InternalStorage::value);
}

// Only the saved form is a registered field; the two hooks are what carry the live table through a
// save and a load.
void SerializableStorage::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SerializableStorage, Storage>("SerializableStorage")
        .Qualified("CorvaneCore.Persistence.SerializableStorage", "CorvaneCore")
        .Field("internalStorage", &SerializableStorage::internalStorage)
        .AfterLoad(&SerializableStorage::OnAfterDeserialize)
        .BeforeSave(&SerializableStorage::OnBeforeSerialize);
}

}  // namespace CorvaneCore::Persistence
