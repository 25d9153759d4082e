#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "launcher/Scripts/Downloadable/RawData.h"
#include "launcher/Scripts/Misc/ILinkParser.h"

namespace engine {
class AudioClip;
class GameObject;
struct HttpResponse;
}  // namespace engine

namespace Corvane::Launcher {

class ILauncherBridge;
class Visual;

// The launcher's only client of the content server: texts (the root and node documents, the localisation sheet),
// pictures, looping videos and sound clips. Every request is remembered by its absolute address for the fetcher's
// whole life, so each document and media file is requested once per launcher run however many records ask for it,
// and a failed one stays failed. All results are tasks finished on the main thread.
//
// The server is outside input: each kind has a size cap while its body arrives (texts 1 MiB, pictures 16 MiB,
// sound 32 MiB), pictures are checked to be PNG, JPEG or GIF of at most 4096 x 4096 before they are decoded, sound to
// be WAV or Ogg Vorbis of at most ten minutes, videos stream only over http and https (or from the content's own
// folder when the server path is one), and every address goes through engine::Url before it is requested.
class WebHelper : public std::enable_shared_from_this<WebHelper> {
public:
    static constexpr int TIMEOUT = 15;
    static constexpr const char* TAG = "WebHelper";
    static constexpr size_t MAX_TEXT_BYTES = size_t(1) << 20;
    static constexpr size_t MAX_IMAGE_BYTES = size_t(16) << 20;
    static constexpr size_t MAX_AUDIO_BYTES = size_t(32) << 20;
    static constexpr int MAX_IMAGE_SIDE = 4096;
    static constexpr float MAX_AUDIO_SECONDS = 600.0f;

    enum class MediaKind { None = 0, Image = 1, Video = 2 };
    enum class AudioType { Unknown = 0, Aac, Aiff, It, Mpeg, OggVorbis, S3m, Wav, Xm, Xma, Vag };

    // The fetcher of this launcher run: its tags, server path and link parser come from the bridge (a
    // DefaultLinkParser when the bridge gives none); video players go on `componentHolder`. It becomes Instance().
    static std::shared_ptr<WebHelper> Create(engine::GameObject* componentHolder, const ILauncherBridge& bridge);
    static std::shared_ptr<WebHelper> Create(engine::GameObject* componentHolder, std::set<std::string> tags,
                                             std::string serverPath, std::shared_ptr<ILinkParser> linkParser);
    // The most recently created fetcher, until Reset or its Dispose.
    static std::shared_ptr<WebHelper> Instance();
    static void Reset();

    WebHelper(engine::GameObject* componentHolder, std::set<std::string> tags, std::string serverPath,
              std::shared_ptr<ILinkParser> linkParser);
    ~WebHelper();
    WebHelper(const WebHelper&) = delete;
    WebHelper& operator=(const WebHelper&) = delete;

    // Seconds every text, picture and sound request may take, and a video to show its first picture (TIMEOUT;
    // tests shorten it).
    double timeoutSeconds = TIMEOUT;

    // A link that begins with "http" (case-sensitive) as it stands, any other joined to the server path (but for
    // one already below a content folder that serves as the server path).
    std::string CreateUri(const std::string& link) const;
    const std::string& ServerPath() const { return _serverPath; }

    engine::Task<std::optional<std::string>> GetText(const std::string& uri);
    // The variant of the node's document (node address + "/content.yml") that suits this build: the first whose
    // tag matches one of the build's or `extraTags` (ignoring case), else the first; its `uri` is the node's
    // address. The first request for a node decides it for the run.
    engine::Task<std::optional<RawData>> GetRawData(const std::string& uri,
                                                    const std::vector<std::string>& extraTags = {});
    // No task at all for an address whose extension is no picture's or video's.
    std::optional<engine::Task<std::shared_ptr<Visual>>> GetVisual(const std::string& uri);
    engine::Task<std::shared_ptr<Visual>> GetTexture(const std::string& uri);
    // Finishes at the video's first picture, paused (a looping, muted player on the holder), or at its error with a
    // Visual without content, which the next request for the address replaces.
    engine::Task<std::shared_ptr<Visual>> GetVideo(const std::string& uri);
    engine::Task<engine::Ref<engine::AudioClip>> GetAudio(const std::string& uri);
    // Forgets a finished picture or video (the address exactly as passed), disposing its Visual.
    void RemoveVisual(const std::string& url);
    ParsedLink ParseLink(const std::string& uri);

    // From now on every request finishes at once without a value. Requests still under way are listed
    // ("[WebHelper] Failed to load [address]"), cancelled and finished without a value; fetched sound clips are
    // destroyed. Pictures and videos are left to their owners.
    void Dispose();
    bool IsDisposing() const { return _isDisposing; }

    static std::string Extension(const std::string& address);
    static MediaKind MediaKindOf(const std::string& address);
    static AudioType AudioTypeOf(const std::string& address);

    // What a finished request of each kind gives: the text (its byte-order mark dropped), the picture, the clip;
    // a failure logs its one error line and gives the empty value. The fetcher itself decodes pictures on the
    // engine's worker threads (CheckPicture on the main thread, the decoding on a worker, PictureOf on the main
    // thread again); DecodePicture does all three at once.
    static std::optional<std::string> DecodeText(const std::string& address, engine::HttpResponse& response);
    static bool CheckPicture(const std::string& address, const engine::HttpResponse& response);
    static std::shared_ptr<Visual> PictureOf(const std::string& address, int width, int height,
                                             std::vector<engine::Color32>&& pixels);
    static std::shared_ptr<Visual> DecodePicture(const std::string& address, engine::HttpResponse& response);
    static engine::Ref<engine::AudioClip> DecodeSound(const std::string& address, engine::HttpResponse& response);

private:
    template <class T>
    struct Entry {
        std::string address;
        engine::Task<T> task;
        // While the task is pending: what finishes it and the transfer under way.
        std::optional<engine::TaskCompletionSource<T>> source;
        uint64_t request = 0;
        engine::Ref<engine::Object> player;  // a video's player until its first picture or error
    };
    template <class T>
    struct Cache {
        std::list<Entry<T>> entries;
        std::unordered_map<std::string, typename std::list<Entry<T>>::iterator> index;
        Entry<T>* Find(const std::string& address);
        Entry<T>& Add(const std::string& address);
        void Remove(const std::string& address);
        void Finish(const std::string& address, T value);
    };

    // Starts a GET of `address` into `cache`; `finish` turns the response into the value and finishes the entry.
    template <class T>
    using Finisher = void (*)(WebHelper&, Cache<T>&, const std::string& address, engine::HttpResponse&);
    template <class T>
    engine::Task<T> Request(Cache<T>& cache, const std::string& address, size_t maxBytes, Finisher<T> finish);
    static void FinishText(WebHelper&, Cache<std::optional<std::string>>&, const std::string&, engine::HttpResponse&);
    static void FinishPicture(WebHelper&, Cache<std::shared_ptr<Visual>>&, const std::string&, engine::HttpResponse&);
    static void FinishSound(WebHelper&, Cache<engine::Ref<engine::AudioClip>>&, const std::string&,
                            engine::HttpResponse&);
    static engine::Task<void> ReadNode(std::weak_ptr<WebHelper> self, std::string node,
                                       std::vector<std::string> extraTags);
    std::optional<RawData> ChooseVariant(std::vector<RawData> variants,
                                         const std::vector<std::string>& extraTags) const;
    // Cancels every transfer and finishes every pending task without a value.
    void Abandon();

    static std::shared_ptr<WebHelper>& InstanceSlot();

    std::shared_ptr<ILinkParser> _linkParser;
    std::set<std::string> _tags;
    engine::Ref<engine::GameObject> _holder;
    std::string _serverPath;
    // Set when the server path is a folder (file://): the only place file addresses are read from.
    std::string _fileRoot;
    Cache<std::shared_ptr<Visual>> _urlToVisual;
    Cache<engine::Ref<engine::AudioClip>> _urlToAudio;
    Cache<std::optional<std::string>> _urlToText;
    Cache<std::optional<RawData>> _urlToRawData;
    bool _isDisposing = false;
};

}  // namespace Corvane::Launcher
