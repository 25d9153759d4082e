/*
 * Fetches texts, pictures, videos, sounds and node documents by address, with one task per address
 * in each cache. A getter completes the address, returns the task already known for it, or adds a
 * pending entry and starts the work; a finisher later decodes the answer and completes the entry
 * through Cache::Finish. Node documents are read through the text cache. Callbacks hold the
 * fetcher weakly and lock it before they touch a cache, so it has to be owned by a shared_ptr, as
 * Create arranges. Dispose and the destructor complete whatever is still pending.
 */
#include "launcher/Scripts/Misc/WebHelper.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/jobs/WorkerPool.h"
#include "engine/net/HttpTransport.h"
#include "engine/net/Url.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/video/VideoPlayer.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/DefaultLinkParser.h"
#include "launcher/Scripts/Misc/Utils.h"

namespace Corvane::Launcher {
namespace {

// The cast to unsigned char is required: std::tolower is undefined for negative values, which a
// plain char can have for bytes above 127.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Sounds report through this as well. Error and address may carry control characters, so both are
// escaped before they reach the log.
void LogVisualFailure(const std::string& error, const std::string& address) {
    engine::Logger::Error("(" + Utils::Printable(error) + ") Failed to retrieve visuals at path " +
                          Utils::Printable(address));
}

bool TextStartsWith(const std::vector<uint8_t>& bytes, std::string_view magic, size_t at = 0) {
    // The length test comes first so that the loop stays inside the body: "WAVE" at 8 needs at
    // least 8 + 4 = 12 bytes, and a shorter body does not match.
    if (bytes.size() < at + magic.size()) return false;
    for (size_t i = 0; i < magic.size(); ++i)
        if (bytes[at + i] != static_cast<unsigned char>(magic[i])) return false;
    return true;
}

}  // namespace

// ---- the caches ---------------------------------------------------------------------------------------------------

template <class T>
WebHelper::Entry<T>* WebHelper::Cache<T>::Find(const std::string& address) {
    // The pointer leads into the stored entry, so it must not be used once Remove has run for that
    // address.
    auto it = index.find(address);
    return it == index.end() ? nullptr : &*it->second;
}

template <class T>
WebHelper::Entry<T>& WebHelper::Cache<T>::Add(const std::string& address) {
    // The entry starts out pending, with its source set and its task taken from that source.
    // Nothing here looks for an existing entry: a second Add would point the index at the new one
    // and leave the old one among the entries, so callers go through Find or Remove first.
    entries.push_back({address, {}, engine::TaskCompletionSource<T>(), 0, {}});
    Entry<T>& entry = entries.back();
    entry.task = entry.source->GetTask();
    index[address] = std::prev(entries.end());
    return entry;
}

template <class T>
void WebHelper::Cache<T>::Remove(const std::string& address) {
    // Both callers remove completed entries only; a pending one would lose its source with it, and
    // Finish could no longer reach it. The entry is erased first because its iterator is stored in
    // the index element that goes after it.
    auto it = index.find(address);
    if (it == index.end()) return;
    entries.erase(it->second);
    index.erase(it);
}

template <class T>
void WebHelper::Cache<T>::Finish(const std::string& address, T value) {
    // A source that is still set marks the entry as pending. Once it is gone, or the address has
    // been removed, a further result is dropped and the first one stands.
    Entry<T>* entry = Find(address);
    if (!entry || !entry->source) return;
    // Taken out first: what the completion runs may look at the entry again.
    auto source = std::move(*entry->source);
    entry->source.reset();
    // Zero means that there is no request to cancel. The player is only let go of, not destroyed,
    // because the visual being delivered may hold it.
    entry->request = 0;
    entry->player.Reset();
    source.TrySetResult(std::move(value));
}

// ---- construction -------------------------------------------------------------------------------------------------

std::shared_ptr<WebHelper>& WebHelper::InstanceSlot() {
    // The slot is one shared owner among possible others. Instance hands out a further share,
    // which is null before the first Create and again after Reset, or after Dispose of the fetcher
    // in the slot.
    static std::shared_ptr<WebHelper> instance;
    return instance;
}

std::shared_ptr<WebHelper> WebHelper::Instance() { return InstanceSlot(); }

// Ends the fetcher only if nobody else holds a share; its destructor then completes the pending
// work through Abandon.
void WebHelper::Reset() { InstanceSlot().reset(); }

std::shared_ptr<WebHelper> WebHelper::Create(engine::GameObject* componentHolder, const ILauncherBridge& bridge) {
    return Create(componentHolder, bridge.Tags(), bridge.ServerPath(), bridge.LinkParser());
}

std::shared_ptr<WebHelper> WebHelper::Create(engine::GameObject* componentHolder, std::set<std::string> tags,
                                             std::string serverPath, std::shared_ptr<ILinkParser> linkParser) {
    auto helper =
        std::make_shared<WebHelper>(componentHolder, std::move(tags), std::move(serverPath), std::move(linkParser));
    // Replacing an earlier fetcher only releases the slot's share of it. Dispose is not called, so
    // other holders can go on using it.
    InstanceSlot() = helper;
    return helper;
}

// A missing parser is replaced by the default one, so ParseLink needs no null check. Members are
// initialised in the order of their declaration, and _fileRoot is derived from the member
// _serverPath, so _serverPath has to stay declared ahead of it.
WebHelper::WebHelper(engine::GameObject* componentHolder, std::set<std::string> tags, std::string serverPath,
                     std::shared_ptr<ILinkParser> linkParser)
    : _linkParser(linkParser ? std::move(linkParser) : std::make_shared<DefaultLinkParser>()),
      _tags(std::move(tags)),
      _holder(componentHolder),
      _serverPath(std::move(serverPath)),
      _fileRoot(engine::Url::FilePath(_serverPath)) {}

WebHelper::~WebHelper() { Abandon(); }

// ---- addresses ----------------------------------------------------------------------------------------------------

std::string WebHelper::CreateUri(const std::string& link) const {
    // A complete address has to come back unchanged, since GetVisual passes its finished address
    // to GetTexture and GetVideo, which call this again. Otherwise a link such as "games/a"
    // becomes the server path, a slash and "games/a".
    if (link.rfind("http", 0) == 0) return link;
    // A content folder's addresses are file addresses: one already made from the server path stays as it is.
    if (!_fileRoot.empty() && link.rfind(_serverPath + "/", 0) == 0) return link;
    return _serverPath + "/" + link;
}

std::string WebHelper::Extension(const std::string& address) { return DefaultLinkParser::Extension(address); }

WebHelper::MediaKind WebHelper::MediaKindOf(const std::string& address) {
    // The extension alone decides, before anything is fetched. None makes GetVisual return no task
    // at all.
    const std::string e = Extension(address);
    if (e == "png" || e == "jpg" || e == "jpeg" || e == "gif") return MediaKind::Image;
    if (DefaultLinkParser::IsVideoExtension(e)) return MediaKind::Video;
    return MediaKind::None;
}

WebHelper::AudioType WebHelper::AudioTypeOf(const std::string& address) {
    // The formats that are not played have names too, so that DecodeSound can refuse them by their
    // extension. Unknown is not refused at once: there the first bytes of the body decide.
    const std::string e = Extension(address);
    if (e == "acc") return AudioType::Aac;
    if (e == "aiff") return AudioType::Aiff;
    if (e == "it") return AudioType::It;
    if (e == "mp3") return AudioType::Mpeg;
    if (e == "ogg") return AudioType::OggVorbis;
    if (e == "s3m") return AudioType::S3m;
    if (e == "wav") return AudioType::Wav;
    if (e == "xm") return AudioType::Xm;
    if (e == "xma") return AudioType::Xma;
    if (e == "vag") return AudioType::Vag;
    return AudioType::Unknown;
}

ParsedLink WebHelper::ParseLink(const std::string& uri) { return _linkParser->Parse(uri); }

// ---- requests -----------------------------------------------------------------------------------------------------

template <class T>
engine::Task<T> WebHelper::Request(Cache<T>& cache, const std::string& address, size_t maxBytes, Finisher<T> finish) {
    // The entry is added before the request is sent, so the finisher finds it whenever the answer
    // arrives. The task is copied out for the caller, who then does not depend on the entry.
    Entry<T>& entry = cache.Add(address);
    engine::Task<T> task = entry.task;
    engine::HttpRequest request;
    request.url = address;
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = maxBytes;
    request.fileRoot = _fileRoot;
    std::weak_ptr<WebHelper> self = weak_from_this();
    // A plain pointer to a member of this fetcher. The callback may follow it only after the lock
    // has succeeded; the lock also keeps the fetcher alive while the finisher runs.
    Cache<T>* target = &cache;
    entry.request =
        engine::HttpTransport::Get().Send(request, [self, target, address, finish](engine::HttpResponse& r) {
            if (std::shared_ptr<WebHelper> helper = self.lock()) finish(*helper, *target, address, r);
        });
    return task;
}

std::optional<std::string> WebHelper::DecodeText(const std::string& address, engine::HttpResponse& r) {
    // A failed fetch gives nullopt, while an empty body gives an empty text. ReadNode relies on
    // the difference: the failure is logged here already, the empty document is reported there.
    if (!r.ok) {
        engine::Logger::Error("(" + Utils::Printable(r.error) + ") Failed to retrieve text at path " +
                              Utils::Printable(address));
        return std::nullopt;
    }
    std::string text(r.body.begin(), r.body.end());
    // The byte-order mark says how the text is encoded; it is no part of it.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

engine::Task<std::optional<std::string>> WebHelper::GetText(const std::string& uri) {
    if (_isDisposing) return engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
    const std::string address = CreateUri(uri);
    // Pending and completed entries are answered alike, so callers that ask at the same time share
    // one request. A failed text stays known as nullopt and is not fetched again.
    if (Entry<std::optional<std::string>>* known = _urlToText.Find(address)) return known->task;
    return Request(_urlToText, address, MAX_TEXT_BYTES, &WebHelper::FinishText);
}

void WebHelper::FinishText(WebHelper&, Cache<std::optional<std::string>>& cache, const std::string& address,
                           engine::HttpResponse& r) {
    cache.Finish(address, DecodeText(address, r));
}

bool WebHelper::CheckPicture(const std::string& address, const engine::HttpResponse& r) {
    if (!r.ok) {
        LogVisualFailure(r.error, address);
        return false;
    }
    int width = 0, height = 0;
    // The texture's own reader takes only PNG, JPEG and GIF, told by their first bytes.
    if (!engine::Texture2D::ImageSize(r.body.data(), r.body.size(), width, height)) {
        LogVisualFailure("the body is no PNG, JPEG or GIF picture", address);
        return false;
    }
    // The sides are tested before the pixels are decoded, so a small body that announces a huge
    // picture is refused before memory is taken for it.
    if (width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
        LogVisualFailure("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels, more than " + std::to_string(MAX_IMAGE_SIDE) + " x " +
                             std::to_string(MAX_IMAGE_SIDE),
                         address);
        return false;
    }
    return true;
}

std::shared_ptr<Visual> WebHelper::PictureOf(const std::string& address, int width, int height,
                                             std::vector<engine::Color32>&& pixels) {
    // The launcher's own texture: full colour, mipmapped, a little sharper when drawn small.
    engine::Texture2D* texture = engine::Texture2D::Create(0, 0);
    // FinishPicture reports a failed decoding as 0 x 0, which ends here as well. The texture
    // exists by then and has no other owner yet, so it is destroyed before null is returned.
    if (width <= 0 || height <= 0 || !texture->SetPixels32(width, height, std::move(pixels))) {
        engine::Object::DestroyImmediate(texture);
        LogVisualFailure("the picture cannot be decoded", address);
        return nullptr;
    }
    texture->name = address;
    texture->mipMapBias = -0.5f;
    return std::make_shared<Visual>(nullptr, texture);
}

std::shared_ptr<Visual> WebHelper::DecodePicture(const std::string& address, engine::HttpResponse& r) {
    if (!CheckPicture(address, r)) return nullptr;
    int width = 0, height = 0;
    std::vector<engine::Color32> pixels;
    engine::Texture2D::DecodeImage(r.body.data(), r.body.size(), width, height, pixels);
    return PictureOf(address, width, height, std::move(pixels));
}

void WebHelper::FinishPicture(WebHelper& helper, Cache<std::shared_ptr<Visual>>& cache, const std::string& address,
                              engine::HttpResponse& r) {
    if (!CheckPicture(address, r)) {
        cache.Finish(address, nullptr);
        return;
    }
    // Decoding takes milliseconds a picture: a worker does it, so the frames go on meanwhile.
    struct Decoded {
        std::vector<uint8_t> bytes;
        int width = 0;
        int height = 0;
        std::vector<engine::Color32> pixels;
    };
    // Shared by both functions below. The worker's part touches nothing but this record, so it
    // needs neither the fetcher nor its cache, and the fetcher may go away while the decoding
    // runs.
    auto decoded = std::make_shared<Decoded>();
    decoded->bytes = std::move(r.body);
    std::weak_ptr<WebHelper> self = helper.weak_from_this();
    engine::WorkerPool::Get().Post(
        [decoded] {
            // Zero sides are the sign of failure for PictureOf, which then logs it and returns
            // null, so the entry is completed in that case too.
            if (!engine::Texture2D::DecodeImage(decoded->bytes.data(), decoded->bytes.size(), decoded->width,
                                                decoded->height, decoded->pixels))
                decoded->width = decoded->height = 0;
            decoded->bytes.clear();
        },
        [self, &cache, address, decoded] {
            // A fetcher that went took the entry with it; one disposed meanwhile finished it: either way no texture
            // is made that nobody would ever destroy.
            const std::shared_ptr<WebHelper> alive = self.lock();
            // The cache belongs to the fetcher, so the reference to it may be used only after the
            // lock has succeeded; the order in this line matters.
            const Entry<std::shared_ptr<Visual>>* entry = alive ? cache.Find(address) : nullptr;
            if (!entry || !entry->source) return;
            cache.Finish(address, PictureOf(address, decoded->width, decoded->height, std::move(decoded->pixels)));
        });
}

std::optional<engine::Task<std::shared_ptr<Visual>>> WebHelper::GetVisual(const std::string& uri) {
    // A disposed fetcher answers with a completed task that holds null. That differs from the
    // nullopt at the end, which says that the address names neither a picture nor a video.
    if (_isDisposing) return engine::Task<std::shared_ptr<Visual>>::FromResult(nullptr);
    const std::string address = CreateUri(uri);
    switch (MediaKindOf(address)) {
        case MediaKind::Image: return GetTexture(address);
        case MediaKind::Video: return GetVideo(address);
        case MediaKind::None: break;
    }
    return std::nullopt;
}

engine::Task<std::shared_ptr<Visual>> WebHelper::GetTexture(const std::string& uri) {
    // The address is looked up as given first, since GetVisual hands over a finished one. A
    // picture that failed stays known as null until RemoveVisual forgets it.
    if (Entry<std::shared_ptr<Visual>>* known = _urlToVisual.Find(uri)) return known->task;
    if (_isDisposing) return engine::Task<std::shared_ptr<Visual>>::FromResult(nullptr);
    const std::string address = CreateUri(uri);
    if (Entry<std::shared_ptr<Visual>>* known = _urlToVisual.Find(address)) return known->task;
    return Request(_urlToVisual, address, MAX_IMAGE_BYTES, &WebHelper::FinishPicture);
}

engine::Task<std::shared_ptr<Visual>> WebHelper::GetVideo(const std::string& uri) {
    using Result = engine::Task<std::shared_ptr<Visual>>;
    if (_isDisposing) return Result::FromResult(nullptr);
    const std::string address = CreateUri(uri);
    if (Entry<std::shared_ptr<Visual>>* known = _urlToVisual.Find(address)) {
        // A pending video is shared. A completed one is shared only if it has content, so unlike a
        // failed picture, a failed video starts over with the next request.
        if (!known->task.IsCompleted()) return known->task;
        const std::shared_ptr<Visual> previous = known->task.Result();
        if (previous && previous->HasContent()) return known->task;
        // A video that gave no picture is tried again, with a new player.
        if (previous) previous->Dispose();
        // The old entry has to go before Add, which would otherwise leave it behind without an
        // index. previous is a shared_ptr of its own and does not depend on the entry.
        _urlToVisual.Remove(address);
    }
    Entry<std::shared_ptr<Visual>>& entry = _urlToVisual.Add(address);
    Result task = entry.task;
    std::string prepared, why;
    const std::string scheme = engine::Url::Scheme(address);
    if (scheme != "http" && scheme != "https" && scheme != "file") why = "videos stream over http and https only";
    // Prepare runs only if the scheme has passed; either way why holds the reason that is logged.
    // The entry exists already, so each early exit has to complete it, or the callers would wait
    // for good. They get an empty visual here, not null.
    if (!why.empty() || !engine::Url::Prepare(address, _fileRoot, prepared, why)) {
        LogVisualFailure(why, address);
        _urlToVisual.Finish(address, std::make_shared<Visual>(nullptr, nullptr));
        return task;
    }
    // The holder may have been destroyed in the meantime, in which case there is nothing to attach
    // a player to.
    engine::GameObject* holder = _holder.Get();
    engine::VideoPlayer* player = holder ? holder->AddComponent<engine::VideoPlayer>() : nullptr;
    if (!player) {
        LogVisualFailure("there is no object to play videos on", address);
        _urlToVisual.Finish(address, std::make_shared<Visual>(nullptr, nullptr));
        return task;
    }
    // While the entry is pending, this is how Abandon finds the player to destroy it. Finish
    // clears it once a visual has taken over.
    entry.player = player;
    player->playOnAwake = false;
    player->sendFrameReadyEvents = true;
    player->renderMode = engine::VideoRenderMode::APIOnly;
    player->waitForFirstFrame = true;
    player->source = engine::VideoSource::Url;
    player->url = prepared;
    player->skipOnDrop = false;
    player->isLooping = true;
    // A stream that never gives a picture would keep its viewer loading for good: it fails after the time-out of
    // every other request, and the next request for the address tries again.
    player->loadTimeout = static_cast<float>(timeoutSeconds);
    player->fileRoot = _fileRoot;
    // The visuals are silent: the first audio track is switched off and muted before playback
    // starts.
    player->EnableAudioTrack(0, false);
    player->SetDirectAudioMute(0, true);
    std::weak_ptr<WebHelper> self = weak_from_this();
    engine::Ref<engine::VideoPlayer> playerRef(player);
    player->frameReady.Subscribe(engine::Delegate<engine::VideoPlayer*, int64_t>::Callable(
        [self, address, playerRef](engine::VideoPlayer* p, int64_t) {
            // One frame is enough to complete the task, so the event is switched off and the
            // player stops at that first picture. The visual receives the player together with its
            // texture.
            p->sendFrameReadyEvents = false;
            p->Pause();
            if (auto helper = self.lock())
                helper->_urlToVisual.Finish(address, std::make_shared<Visual>(playerRef.Get(), p->Texture()));
        },
        this, player));
    player->errorReceived.Subscribe(engine::Delegate<engine::VideoPlayer*, const std::string&>::Callable(
        [self, address, playerRef](engine::VideoPlayer*, const std::string& error) {
            engine::Logger::Error("Failed to retrieve visuals at path " + Utils::Printable(address) + " (" +
                                  Utils::Printable(error) + ")");
            // The visual has no texture but still carries the player, because Finish drops the
            // entry's own reference to it. If the first frame has completed the entry already, the
            // error is logged and the earlier visual stays.
            if (auto helper = self.lock())
                helper->_urlToVisual.Finish(address, std::make_shared<Visual>(playerRef.Get(), nullptr));
        },
        this, player));
    player->Play();
    return task;
}

engine::Ref<engine::AudioClip> WebHelper::DecodeSound(const std::string& address, engine::HttpResponse& r) {
    if (!r.ok) {
        LogVisualFailure(r.error, address);
        return {};
    }
    // Only the two formats the engine decodes are handed to a decoder; the rest is refused unread.
    const AudioType type = AudioTypeOf(address);
    // In a WAV file the bytes 4 to 7 between the two marks hold a size, so they are not compared.
    const bool wav = TextStartsWith(r.body, "RIFF") && TextStartsWith(r.body, "WAVE", 8);
    const bool ogg = TextStartsWith(r.body, "OggS");
    std::string error;
    // Extension and content have to agree: an "ogg" address with a RIFF body is refused, while an
    // address with an unknown extension passes if the body shows either mark. The steps below run
    // only while error is empty, so the first reason is the one reported.
    if (type != AudioType::Unknown && type != AudioType::Wav && type != AudioType::OggVorbis)
        error = "only WAV and Ogg Vorbis sound is played";
    else if ((type == AudioType::Wav && !wav) || (type == AudioType::OggVorbis && !ogg) || (!wav && !ogg))
        error = "the body is no WAV or Ogg Vorbis sound";
    // Owned locally until every check has passed, so a refused sound is freed on return. After
    // that the runtime owns the clip and callers get only a reference; Dispose destroys it.
    auto clip = std::make_unique<engine::AudioClip>();
    if (error.empty() && !engine::DecodeAudioClip(r.body, *clip, error))
        error = "the sound cannot be decoded: " + error;
    if (error.empty() && clip->length > MAX_AUDIO_SECONDS)
        error = "the sound is longer than " + std::to_string(static_cast<int>(MAX_AUDIO_SECONDS)) + " seconds";
    if (!error.empty()) {
        LogVisualFailure(error, address);
        return {};
    }
    clip->name = address;
    engine::AudioClip* owned = clip.get();
    engine::Runtime::Get().Own(std::move(clip));
    return engine::Ref<engine::AudioClip>(owned);
}

engine::Task<engine::Ref<engine::AudioClip>> WebHelper::GetAudio(const std::string& uri) {
    if (_isDisposing) return engine::Task<engine::Ref<engine::AudioClip>>::FromResult(engine::Ref<engine::AudioClip>());
    const std::string address = CreateUri(uri);
    if (Entry<engine::Ref<engine::AudioClip>>* known = _urlToAudio.Find(address)) return known->task;
    return Request(_urlToAudio, address, MAX_AUDIO_BYTES, &WebHelper::FinishSound);
}

void WebHelper::FinishSound(WebHelper&, Cache<engine::Ref<engine::AudioClip>>& cache, const std::string& address,
                            engine::HttpResponse& r) {
    cache.Finish(address, DecodeSound(address, r));
}

// ---- node documents -----------------------------------------------------------------------------------------------

engine::Task<std::optional<RawData>> WebHelper::GetRawData(const std::string& uri,
                                                           const std::vector<std::string>& extraTags) {
    if (_isDisposing) return engine::Task<std::optional<RawData>>::FromResult(std::nullopt);
    const std::string node = CreateUri(uri);
    if (Entry<std::optional<RawData>>* known = _urlToRawData.Find(node)) return known->task;
    // The entry has to exist before ReadNode runs, because Finish ignores an address it cannot
    // find. The node's address is the only key, so the extra tags of the first call choose the
    // variant that later callers get as well.
    engine::Task<std::optional<RawData>> task = _urlToRawData.Add(node).task;
    ReadNode(weak_from_this(), node, extraTags);
    return task;
}

// A coroutine, so its parameters are taken by value: references could be dead by the time it
// resumes.
engine::Task<void> WebHelper::ReadNode(std::weak_ptr<WebHelper> self, std::string node,
                                       std::vector<std::string> extraTags) {
    engine::Task<std::optional<std::string>> fetch;
    // The fetcher is locked only to start the fetch and let go before the wait, so a waiting
    // document does not keep it alive. It is locked again afterwards, and if it is gone, its cache
    // is gone too.
    if (auto helper = self.lock()) fetch = helper->GetText(node + "/content.yml");
    if (!fetch.Valid()) co_return;
    const std::optional<std::string> text = co_await fetch;
    std::shared_ptr<WebHelper> helper = self.lock();
    if (!helper) co_return;
    std::optional<RawData> chosen;
    if (text) {
        try {
            std::optional<std::vector<RawData>> variants = Utils::Deserialize<std::vector<RawData>>(*text, node + "/con"
                                                                                                                  "tent"
                                                                                                                  ".ym"
                                                                                                                  "l");
            if (!variants) throw std::runtime_error(node + "/content.yml holds no document");
            chosen = helper->ChooseVariant(std::move(*variants), extraTags);
            // The node's own address replaces any uri written in the document.
            if (chosen) chosen->uri = node;
        } catch (const std::exception& e) {
            // Exceptions have to end here. One that left the coroutine would skip Finish below,
            // and the node's task would stay pending.
            engine::Logger::Error("(" + Utils::Printable(e.what()) + ") Failed to read the content document of " +
                                  Utils::Printable(node));
            chosen.reset();
        }
    }
    helper->_urlToRawData.Finish(node, std::move(chosen));
}

std::optional<RawData> WebHelper::ChooseVariant(std::vector<RawData> variants,
                                                const std::vector<std::string>& extraTags) const {
    // The fallback below takes the first variant, which an empty list does not have. The result is
    // nullopt without a log line.
    if (variants.empty()) return std::nullopt;
    std::set<std::string> wanted;
    for (const std::string& tag : _tags) wanted.insert(Lower(tag));
    for (const std::string& tag : extraTags) wanted.insert(Lower(tag));
    // The order of the variants decides, not that of the tags. With "beta" wanted, the tags "",
    // "Beta" and "beta" give the second variant; without a match the first is taken, whatever its
    // tag.
    for (RawData& variant : variants)
        if (!variant.tag.empty() && wanted.count(Lower(variant.tag))) return std::move(variant);
    return std::move(variants.front());
}

// ---- forgetting and disposal --------------------------------------------------------------------------------------

void WebHelper::RemoveVisual(const std::string& url) {
    // The address is not completed with CreateUri, so it has to be the full one used as the key. A
    // pending visual is left alone, as its callers still wait for it.
    Entry<std::shared_ptr<Visual>>* entry = _urlToVisual.Find(url);
    if (!entry || !entry->task.IsCompleted()) return;
    if (const std::shared_ptr<Visual> visual = entry->task.Result()) visual->Dispose();
    _urlToVisual.Remove(url);
}

void WebHelper::Dispose() {
    if (_isDisposing) return;
    // Set before anything else, so that code resumed by the completions below cannot start new
    // requests through the getters.
    _isDisposing = true;
    // Runs ahead of Abandon, which completes every pending task and would leave nothing to list.
    const auto list = [](const auto& cache) {
        for (const auto& entry : cache.entries)
            if (!entry.task.IsCompleted()) Utils::Log("Failed to load [" + entry.address + "]", TAG);
    };
    list(_urlToVisual);
    list(_urlToAudio);
    list(_urlToText);
    list(_urlToRawData);
    // The runtime owns the clips and the cache holds mere references, so completed sounds have to
    // be destroyed explicitly. Pending ones have no result to read yet.
    for (const auto& entry : _urlToAudio.entries) {
        if (!entry.task.IsCompleted()) continue;
        if (engine::AudioClip* clip = entry.task.Result().Get()) engine::Object::Destroy(clip);
    }
    if (InstanceSlot().get() == this) {
        // The last owner may be the slot itself: keep this fetcher alive until its disposal is over.
        std::shared_ptr<WebHelper> keep = std::move(InstanceSlot());
        // The slot is empty by now, so code that these completions run gets null from Instance. If
        // keep was the last share, the destructor calls Abandon once more and finds nothing
        // pending.
        Abandon();
        return;
    }
    Abandon();
}

// Also called by the destructor, where the weak references no longer lock: callbacks and waiting
// documents then give up, and the tasks are completed from here alone.
void WebHelper::Abandon() {
    engine::HttpTransport* transport = engine::HttpTransport::Find();
    const auto abandon = [transport](auto& cache) {
        // Addresses are collected first and completed after the loop, because a completion runs
        // the code that waits on the task, and that should not happen while the entries are being
        // walked.
        std::vector<std::string> pending;
        for (auto& entry : cache.entries) {
            if (entry.task.IsCompleted()) continue;
            // Cancelled before the entry is completed, since Finish clears the request number.
            if (transport && entry.request) transport->Cancel(entry.request);
            entry.request = 0;
            if (engine::Object* player = entry.player.Get()) engine::Object::Destroy(player);
            pending.push_back(entry.address);
        }
        // The empty value is the failure result of each cache: nullopt for texts and documents,
        // null for visuals, an empty reference for sounds.
        for (const std::string& address : pending) cache.Finish(address, {});
    };
    // Node documents wait on their texts, so the texts go first and the documents finish with them.
    abandon(_urlToText);
    abandon(_urlToRawData);
    abandon(_urlToVisual);
    abandon(_urlToAudio);
}

}  // namespace Corvane::Launcher
