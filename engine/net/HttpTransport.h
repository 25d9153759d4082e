#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// One GET. Every request has a whole-request time-out and a cap on its body, enforced while the body arrives.
struct HttpRequest {
    std::string url;
    double timeoutSeconds = 15.0;
    size_t maxBodyBytes = size_t(1) << 20;
    // Redirects are followed to http and https addresses only, at most this many.
    int maxRedirects = 5;
    // file:// addresses are read only below this folder; empty refuses them. Never reached by a redirect.
    std::string fileRoot;
};

struct HttpResponse {
    // The body came whole with a status below 400 (or from a file).
    bool ok = false;
    // The last response's status; 0 when none came (a refused address, a network or file failure, a time-out).
    long status = 0;
    // Why it failed, in one line: the transport's error text or the status line ("HTTP/1.1 404 Not Found").
    std::string error;
    std::vector<uint8_t> body;
    std::string contentType;
    // Where the body came from after redirects.
    std::string effectiveUrl;
};

// The engine's HTTP client: one per runtime, an engine system pumped once a frame on the main thread, so nothing
// waits for the network inside a frame. Completions run from that pump (never inside Send), in the order the
// transfers end.
class HttpTransport : public EngineSystem {
public:
    using Completion = std::function<void(HttpResponse&)>;

    // The runtime's transport: one added to it earlier (a test's own), else the libcurl one, added now.
    static HttpTransport& Get();
    // The runtime's transport when there is one (no runtime, or none made yet: null).
    static HttpTransport* Find();

    // Starts a GET; the id names it for Cancel. Ids are unique for the whole run of the program.
    virtual uint64_t Send(HttpRequest request, Completion done) = 0;
    // The completion of a cancelled request never runs; unknown or finished ids are ignored.
    virtual void Cancel(uint64_t id) = 0;
    virtual size_t InFlight() const = 0;
    // Moves every transfer on and runs the completions of those that ended. The frame loop calls it.
    virtual void Pump() = 0;
    // Waits up to `seconds` for network activity (tests and benchmarks pace their frames with it).
    virtual void Wait(double seconds) {}

    unsigned Stages() const override { return StageBit(EngineStage::Frame); }
    void FrameUpdate(float) override { Pump(); }

protected:
    static uint64_t NextId();
};

}  // namespace engine
