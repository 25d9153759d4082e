// Serves arbitrary bytes as the whole answer of a local HTTP server to the engine's transport (status lines,
// headers, redirects, chunked and cut bodies, as libcurl reads them), then hands whatever body came to the
// launcher's text, picture and sound decoders. Every request ends, within its time-out, in a body no larger than
// its cap or in a failure that says why; the decoders give a value or their one error line. The input read as an
// address is either refused with a reason or prepared into one that prepares to itself.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/net/Url.h"
#include "engine/rendering/textures/Texture2D.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/WebHelper.h"

namespace {

// Answers every connection with the current bytes, then closes it.
class RawServer {
public:
    RawServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }
    int Port() const { return port_; }
    void Set(std::string bytes) {
        std::lock_guard lock(mutex_);
        bytes_ = std::move(bytes);
    }

private:
    void Serve() {
        while (true) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            char buffer[4096];
            std::string head;
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, static_cast<size_t>(n));
            }
            std::string bytes;
            {
                std::lock_guard lock(mutex_);
                bytes = bytes_;
            }
            size_t sent = 0;
            while (sent < bytes.size()) {
                const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::shutdown(client, SHUT_WR);
            ::close(client);
        }
    }
    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string bytes_;
};

bool Printable(const std::string& text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::Logger::SetEchoToStderr(false), engine::Runtime::Create(), true);
    static RawServer server;
    static engine::CurlHttpTransport transport;
    (void)ready;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::string prepared, why;
    if (engine::Url::Prepare(bytes, "", prepared, why)) {
        std::string again;
        if (!Printable(prepared) || !engine::Url::Prepare(prepared, "", again, why) || again != prepared)
            __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }

    server.Set(bytes);
    engine::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/v2/thing";
    request.timeoutSeconds = 1.0;
    request.maxBodyBytes = 64 * 1024;
    request.maxRedirects = 2;
    std::optional<engine::HttpResponse> result;
    transport.Send(request, [&](engine::HttpResponse& r) { result = std::move(r); });
    const auto start = std::chrono::steady_clock::now();
    while (!result) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) __builtin_trap();  // past its time-out
        transport.Wait(0.01);
        transport.Pump();
    }
    if (result->ok != result->error.empty()) __builtin_trap();
    if (result->body.size() > request.maxBodyBytes || (!result->ok && !result->body.empty())) __builtin_trap();

    using Corvane::Launcher::WebHelper;
    const std::string address = request.url;
    const auto text = WebHelper::DecodeText(address, *result);
    if (text.has_value() != result->ok) __builtin_trap();
    if (const auto picture = WebHelper::DecodePicture(address, *result)) {
        engine::Texture2D* texture = picture->Texture();
        if (!texture || texture->width > WebHelper::MAX_IMAGE_SIDE || texture->height > WebHelper::MAX_IMAGE_SIDE)
            __builtin_trap();
        engine::Object::DestroyImmediate(texture);
    }
    if (engine::AudioClip* clip = WebHelper::DecodeSound(address + ".wav", *result).Get()) {
        if (clip->length > WebHelper::MAX_AUDIO_SECONDS) __builtin_trap();
        engine::Object::DestroyImmediate(clip);
    }
    return 0;
}
