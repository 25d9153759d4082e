#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Misc/WebHelper.h"

namespace Corvane::Launcher {

// What a remote value of T holds: pictures and videos as shared Visuals, sound clips as engine handles, texts and
// records (read from YAML) as optional values.
template <class T>
struct RemoteHolder {
    using Type = std::optional<T>;
};
template <>
struct RemoteHolder<Visual> {
    using Type = std::shared_ptr<Visual>;
};
template <>
struct RemoteHolder<engine::AudioClip> {
    using Type = engine::Ref<engine::AudioClip>;
};

// A media file (or text, or record) on the content server, fetched on demand through the fetcher that was current
// when the value was made, and kept once it came. A value that came back empty is asked for again at the next
// Download (the fetcher's caches decide whether that makes a request). Always held by a shared pointer: a
// download under way keeps its value alive.
template <class T>
class RemoteValue final : public std::enable_shared_from_this<RemoteValue<T>> {
public:
    static constexpr const char* TAG = "RemoteValue";
    using Holder = typename RemoteHolder<T>::Type;

    explicit RemoteValue(std::string url) : webHelper(WebHelper::Instance()), url_(std::move(url)) {
        if (url_.empty()) Utils::Log("Empty URL", TAG);
    }

    const std::string& Url() const { return url_; }
    const Holder& Value() const { return value_; }

    engine::Task<Holder> Download() { return Fetch(this->shared_from_this()); }

    // Forgets the value and lets the fetcher forget its picture or video.
    void CleanUp() {
        if (url_.empty()) return;
        if (auto helper = webHelper.lock()) helper->RemoveVisual(url_);
        value_ = Holder{};
    }

    std::weak_ptr<WebHelper> webHelper;

private:
    static bool Present(const Holder& value) { return static_cast<bool>(value); }

    static engine::Task<Holder> Fetch(std::shared_ptr<RemoteValue> self) {
        if (Present(self->value_)) co_return self->value_;
        if (self->url_.empty()) co_return Holder{};
        self->value_ = Holder{};
        std::string failure;
        try {
            std::shared_ptr<WebHelper> helper = self->webHelper.lock();
            if (!helper) throw std::runtime_error("the web fetcher is gone");
            if constexpr (std::is_same_v<T, Visual>) {
                auto visual = helper->GetVisual(self->url_);
                if (!visual) throw std::runtime_error("the address names no picture or video");
                helper.reset();
                self->value_ = co_await *visual;
            } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
                auto clip = helper->GetAudio(self->url_);
                helper.reset();
                self->value_ = co_await clip;
            } else if constexpr (std::is_same_v<T, std::string>) {
                auto text = helper->GetText(self->url_);
                helper.reset();
                self->value_ = co_await text;
            } else {
                auto text = helper->GetText(self->url_);
                helper.reset();
                const std::optional<std::string> body = co_await text;
                if (body) self->value_ = Utils::Deserialize<T>(*body, self->url_);
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!failure.empty()) {
            Utils::Log("Failed to get value for " + self->url_ + " (" + failure + ")", TAG);
            self->value_ = Holder{};
        }
        co_return self->value_;
    }

    std::string url_;
    Holder value_{};
};

}  // namespace Corvane::Launcher
