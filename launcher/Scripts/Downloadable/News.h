#pragma once

#include <memory>
#include <string>

#include "launcher/Scripts/Downloadable/IDownloadable.h"
#include "launcher/Scripts/Downloadable/RawData.h"
#include "launcher/Scripts/Downloadable/RemoteValue.h"

namespace Corvane::Launcher {

class Game;

// A news item of a game, built from the variant of its node (named relative to the server path, not to the
// game). News sort by Index, their place in the game's `children`. Held by a shared pointer.
class News final : public IDownloadable, public std::enable_shared_from_this<News> {
public:
    // Throws std::runtime_error when the variant has no `text`.
    News(std::string name, RawData rawData, std::shared_ptr<Game> parent, int index);

    engine::Task<void> Download() override;
    bool IsReady() const override { return isReady_; }
    const std::shared_ptr<RemoteValue<Visual>>& Thumbnail() const override { return thumbnail_; }
    const TextContent& Text() const override { return text_; }
    const std::string& Icon() const override { return RawData_.icon; }
    const std::string& Link() const override { return RawData_.link; }

    // 0 for none or an equal index, 1 when this one comes later, -1 when earlier.
    int CompareTo(const News* other) const;
    // Not ready any more; the thumbnail is forgotten.
    void Dispose();

    int Index() const { return index_; }
    const std::shared_ptr<Game>& Parent() const { return parent_; }
    const std::string& Youtube() const { return RawData_.youtube; }
    const std::string& Name() const { return name_; }
    const std::string& Uri() const { return RawData_.uri; }
    const Launcher::RawData& RawData() const { return RawData_; }
    const std::string& ToString() const { return name_; }

private:
    static engine::Task<void> Fetch(std::shared_ptr<News> self);

    int index_;
    std::shared_ptr<Game> parent_;
    std::string name_;
    Launcher::RawData RawData_;
    TextContent text_;
    std::shared_ptr<RemoteValue<Visual>> thumbnail_;
    bool isReady_ = false;
};

}  // namespace Corvane::Launcher
