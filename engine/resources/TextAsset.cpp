/*
 * Stores a file's bytes unchanged and derives the text from them once, at set time.
 */
#include "engine/resources/TextAsset.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void TextAsset::SetBytes(std::vector<uint8_t> bytes) {
    bytes_ = std::move(bytes);
    size_t start = 0;
    // EF BB BF 41 yields "A"; under three bytes, everything is text.
    if (bytes_.size() >= 3 && bytes_[0] == 0xEF && bytes_[1] == 0xBB && bytes_[2] == 0xBF) start = 3;
    text_.assign(reinterpret_cast<const char*>(bytes_.data()) + start, bytes_.size() - start);
}

}  // namespace engine

namespace engine {

void TextAsset::RegisterType(TypeRegistry& registry) { registry.Register<TextAsset, Object>("TextAsset"); }

}  // namespace engine
