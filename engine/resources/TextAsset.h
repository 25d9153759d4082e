#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;

// A text or binary file from the resources folder. Text() is the UTF-8 text without a leading byte-order mark;
// Bytes() is the file as stored.
class TextAsset : public Object {
public:
    const std::string& Text() const { return text_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    void SetBytes(std::vector<uint8_t> bytes);

    static void RegisterType(TypeRegistry& registry);

private:
    std::vector<uint8_t> bytes_;
    std::string text_;
};

}  // namespace engine
