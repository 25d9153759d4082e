#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
class RawImage;
class RectTransform;
class Texture;
class Texture2D;
}  // namespace engine

namespace Corvane::Launcher {

class Visual;

// The launcher's YAML reading, its log line and picture fitting.
class Utils {
public:
    // Content documents larger than this are not read.
    static constexpr size_t MAX_DOCUMENT_BYTES = size_t(1) << 20;
    // Values the reader visits at most (aliases and merge keys can make a small text huge) and its nesting limit.
    static constexpr long MAX_DOCUMENT_NODES = 100000;
    static constexpr int MAX_DOCUMENT_DEPTH = 32;

    // Reads YAML text into a T (InitData, or the variants of a node document as std::vector<RawData>): mappings
    // onto records by exact member names, keys that are no member ignored, merge keys ("<<") resolved, absent keys
    // left empty. A text holding no document gives none. Text that is no valid YAML for T throws
    // std::runtime_error with "source:line: message" (source names the document in the message).
    template <class T>
    static std::optional<T> Deserialize(std::string_view data, std::string_view source = "document");

    // An information line "[" + tag + "] " + message, with control characters written as escapes (the texts come
    // from the content server).
    static void Log(std::string_view message, std::string_view tag);
    // The text with control characters written as \n, \r, \t or \xNN.
    static std::string Printable(std::string_view text);

    static engine::RectTransform* GetRectTransform(engine::Component* behaviour);
    // Shows the visual's picture (a video's current one) and fits the image's aspect-ratio fitter to it.
    static void SetTextureAndAspect(engine::RawImage* image, const Visual* visual);
    static void SetTextureAndAspect(engine::RawImage* image, engine::Texture2D* texture);
    // Width over height; 0 without a texture or with an empty one.
    static float GetAspectRatio(const engine::Texture* texture);
};

}  // namespace Corvane::Launcher
