/*
 * Presents a news item: its texts are resolved at construction, so the localisation table must be
 * filled by then, and its thumbnail is fetched by Download.
 */
#include "launcher/Scripts/Downloadable/News.h"

#include <stdexcept>

#include "launcher/Scripts/Downloadable/Localizations.h"

namespace Corvane::Launcher {

News::News(std::string name, Launcher::RawData rawData, std::shared_ptr<Game> parent, int index)
    : index_(index), parent_(std::move(parent)), name_(std::move(name)), RawData_(std::move(rawData)) {
    if (!RawData_.text) throw std::runtime_error("The variant of " + RawData_.uri + " has no 'text'.");
    text_ = Localizations::GetTextContent(*RawData_.text);
    thumbnail_ = std::make_shared<RemoteValue<Visual>>(RawData_.uri + "/" + RawData_.thumbnail);
}

engine::Task<void> News::Download() { return Fetch(shared_from_this()); }

engine::Task<void> News::Fetch(std::shared_ptr<News> self) {
    co_await self->thumbnail_->Download();
    // A thumbnail that failed to load also ends here, since RemoteValue returns an empty value
    // instead of throwing.
    self->isReady_ = true;
}

int News::CompareTo(const News* other) const {
    if (!other || index_ == other->index_) return 0;
    return index_ > other->index_ ? 1 : -1;
}

void News::Dispose() {
    // Not final: a later Download fetches the thumbnail again and restores readiness.
    isReady_ = false;
    if (thumbnail_) thumbnail_->CleanUp();
}

}  // namespace Corvane::Launcher
