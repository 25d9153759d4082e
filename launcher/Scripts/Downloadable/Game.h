#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "launcher/Scripts/Downloadable/IDownloadable.h"
#include "launcher/Scripts/Downloadable/RawData.h"
#include "launcher/Scripts/Downloadable/RemoteValue.h"

namespace Corvane::Launcher {

// One of the studio's games, built from the variant of its node that suits this build. Its texts are resolved
// when it is built; its pictures are fetched by Download (its music only when the landing screen asks for it).
// Every media file is named relative to the node, so a file the variant leaves out has an address ending in "/"
// that fetches nothing. Held by a shared pointer (a download under way keeps it alive).
class Game final : public IDownloadable, public std::enable_shared_from_this<Game> {
public:
    // Throws std::runtime_error when the variant has no `text`.
    Game(std::string name, RawData rawData, bool isHomeGame, int index);

    engine::Task<void> Download() override;
    bool IsReady() const override { return isReady_; }
    const std::shared_ptr<RemoteValue<Visual>>& Thumbnail() const override { return thumbnail_; }
    const TextContent& Text() const override { return text_; }
    const std::string& Icon() const override { return RawData_.icon; }
    const std::string& Link() const override { return RawData_.link; }

    const std::string& Youtube() const { return RawData_.youtube; }
    // None when the variant's colour is missing or no HTML colour.
    const std::optional<engine::Color>& Color() const { return color_; }
    // None when the game has no sprite sheet.
    const std::optional<Launcher::Particles>& Particles() const { return particles_; }
    int Index() const { return index_; }
    bool IsHomeGame() const { return isHomeGame_; }
    const std::shared_ptr<RemoteValue<Visual>>& Background() const { return background_; }
    const std::shared_ptr<RemoteValue<Visual>>& Logo() const { return logo_; }
    const std::shared_ptr<RemoteValue<engine::AudioClip>>& Music() const { return music_; }
    const std::string& Name() const { return name_; }
    // The node's address.
    const std::string& Uri() const { return RawData_.uri; }
    const Launcher::RawData& RawData() const { return RawData_; }
    const std::string& ToString() const { return name_; }

private:
    static engine::Task<void> Fetch(std::shared_ptr<Game> self);

    int index_;
    bool isHomeGame_;
    std::string name_;
    Launcher::RawData RawData_;
    TextContent text_;
    std::shared_ptr<RemoteValue<Visual>> thumbnail_;
    std::shared_ptr<RemoteValue<Visual>> logo_;
    std::shared_ptr<RemoteValue<Visual>> background_;
    std::shared_ptr<RemoteValue<engine::AudioClip>> music_;
    std::optional<Launcher::Particles> particles_;
    std::optional<engine::Color> color_;
    bool isReady_ = false;
};

}  // namespace Corvane::Launcher
