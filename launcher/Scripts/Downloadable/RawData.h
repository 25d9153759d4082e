#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Launcher {

template <class T>
class RemoteValue;
class Visual;

// A game's sprite-sheet particles on the landing screen.
struct Particles {
    std::string texturePath;
    int columns = 0;
    // Set when the game is built (no document key).
    std::shared_ptr<RemoteValue<Visual>> SpriteSheet;
};

// One variant of a content node (a game or a news item), as its document gives it. Texts that the document leaves
// out are empty; `text` and `particles` are none when absent.
struct RawData {
    std::string color;
    // Replaced on reading by the node's address.
    std::string uri;
    std::string logo;
    std::string background;
    std::string tag;
    std::string thumbnail;
    // Localisation keys: the header's, then the body's.
    std::optional<std::vector<std::string>> text;
    std::string icon;
    std::string link;
    std::string music;
    std::string youtube;
    std::optional<Particles> particles;
    std::vector<std::string> children;
};

}  // namespace Corvane::Launcher
