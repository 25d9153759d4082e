#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

// HTTP over libcurl's multi interface, moved on once a frame (its name resolution runs on libcurl's own
// threads). Each transfer: http and https only, for the request and every redirect (at most the request's count),
// TLS peers and host names verified, no cookies, no credentials from anywhere, the request's time-out for the
// whole transfer, and its body cap checked against the announced length and again as the bytes arrive. A file://
// address below the request's file root is read through libcurl as well.
class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    uint64_t Send(HttpRequest request, Completion done) override;
    void Cancel(uint64_t id) override;
    size_t InFlight() const override { return transfers_.size() + refused_.size(); }
    void Pump() override;
    void Wait(double seconds) override;

    struct Transfer;

private:
    struct Refused {
        uint64_t id;
        Completion done;
        HttpResponse response;
    };

    void* multi_ = nullptr;  // CURLM
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    // Requests refused before they started; they complete at the next pump, like every other request.
    std::vector<Refused> refused_;
    // Ids whose completions this pump is about to run.
    std::unordered_set<uint64_t> dispatching_;
};

}  // namespace engine
