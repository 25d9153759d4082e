/*
 * Builds a game from its variant and fetches its pictures. Construction starts no download: it
 * resolves the text keys and creates the remote values, so the localisation table must be filled
 * first. Download then runs the picture fetches together and marks the game ready.
 */
#include "launcher/Scripts/Downloadable/Game.h"

#include <stdexcept>
#include <vector>

#include "engine/math/ColorUtility.h"
#include "launcher/Scripts/Downloadable/Localizations.h"

namespace Corvane::Launcher {

Game::Game(std::string name, Launcher::RawData rawData, bool isHomeGame, int index)
    : index_(index), isHomeGame_(isHomeGame), name_(std::move(name)), RawData_(std::move(rawData)) {
    if (!RawData_.text) throw std::runtime_error("The variant of " + RawData_.uri + " has no 'text'.");
    text_ = Localizations::GetTextContent(*RawData_.text);
    const std::string& uri = RawData_.uri;
    thumbnail_ = std::make_shared<RemoteValue<Visual>>(uri + "/" + RawData_.thumbnail);
    logo_ = std::make_shared<RemoteValue<Visual>>(uri + "/" + RawData_.logo);
    background_ = std::make_shared<RemoteValue<Visual>>(uri + "/" + RawData_.background);
    music_ = std::make_shared<RemoteValue<engine::AudioClip>>(uri + "/" + RawData_.music);
    if (RawData_.particles && !RawData_.particles->texturePath.empty()) {
        particles_ = RawData_.particles;
        // Set on the copy in particles_, so the particles inside RawData_ stay as they were passed
        // in.
        particles_->SpriteSheet = std::make_shared<RemoteValue<Visual>>(uri + "/" + particles_->texturePath);
    }
    engine::Color color;
    if (engine::ColorUtility::TryParseHtmlString(RawData_.color, color)) color_ = color;
}

engine::Task<void> Game::Download() { return Fetch(shared_from_this()); }

// Static and given the shared pointer, so the coroutine keeps the game alive while it is
// suspended.
engine::Task<void> Game::Fetch(std::shared_ptr<Game> self) {
    using Pictures = std::vector<engine::Task<std::shared_ptr<Visual>>>;
    Pictures downloads;
    downloads.push_back(self->thumbnail_->Download());
    downloads.push_back(self->logo_->Download());
    downloads.push_back(self->background_->Download());
    downloads.push_back(self->particles_ ? self->particles_->SpriteSheet->Download()
                                         : engine::Task<std::shared_ptr<Visual>>::FromResult(nullptr));
    co_await engine::WhenAll(std::move(downloads));
    // Reached even when a picture could not be fetched, because RemoteValue logs the failure and
    // yields an empty value. Ready therefore means tried, not present.
    self->isReady_ = true;
}

}  // namespace Corvane::Launcher
