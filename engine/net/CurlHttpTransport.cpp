/*
 * Runs GET requests on one libcurl multi handle without blocking the caller. Send checks the
 * address, then either queues a refusal or gives a configured easy handle to the multi handle.
 * Pump moves the transfers on, turns ended ones into responses and runs completions last, refusals
 * ahead of transfers. libcurl keeps raw pointers into each Transfer, so a Transfer stays at one
 * heap address and its easy handle leaves the multi handle before it is destroyed.
 */
#include "engine/net/CurlHttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/net/Url.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

void GlobalInit() {
    // libcurl's global set-up belongs before its other calls and must not race with itself, so the
    // first transport does it for the whole process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

}  // namespace

// Owns the easy handle together with the buffers libcurl writes to. The map holds it by pointer,
// so a rehash does not move it.
struct CurlHttpTransport::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    HttpRequest request;
    std::string url;  // as prepared
    Completion done;
    HttpResponse response;
    bool tooLarge = false;
    std::string statusLine;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // A body of exactly the cap passes: with a cap of 1000 and 900 bytes held, 100 more are
        // taken and 101 end the transfer.
        if (t->response.body.size() + n > t->request.maxBodyBytes) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->response.body.insert(t->response.body.end(), data, data + n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // libcurl does not end header data with a null, so the length has to bound the view.
        std::string_view line(data, n);
        // Each response of a redirect chain starts with its status line; the last one is what we report.
        if (line.substr(0, 5) == "HTTP/") {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            // Assigning replaces the line of an earlier hop, so a 301 followed by a 404 leaves the
            // 404. The cut at 200 characters bounds the error text made from it.
            t->statusLine.assign(line.substr(0, 200));
        }
        // Returning any other count would make libcurl abort the transfer.
        return n;
    }
};

CurlHttpTransport::CurlHttpTransport() {
    GlobalInit();
    multi_ = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    // The order matters: handles leave the multi handle, clearing the map then frees them, and the
    // multi handle goes last. Completions still waiting are dropped without being run.
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(Multi(multi_), transfer->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

uint64_t CurlHttpTransport::Send(HttpRequest request, Completion done) {
    const uint64_t id = NextId();
    std::string prepared, why;
    if (!Url::Prepare(request.url, request.fileRoot, prepared, why)) {
        HttpResponse refused;
        refused.error = "refused " + request.url + ": " + why;
        // Queued rather than called, so a completion does not run before the caller has its id.
        refused_.push_back({id, std::move(done), std::move(refused)});
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    Transfer* t = transfer.get();
    t->id = id;
    t->request = std::move(request);
    t->url = std::move(prepared);
    t->done = std::move(done);
    t->easy = curl_easy_init();
    CURL* easy = t->easy;
    const bool isFile = Url::Scheme(t->url) == "file";
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    // Chosen from the prepared address, so a web request cannot use the file protocol, nor a file
    // request the web ones.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, isFile ? "file" : "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, isFile ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, t->request.maxRedirects)));
    // Zero, negative, infinite and NaN time-outs fall back to 15 seconds; libcurl would read 0 as
    // no limit at all.
    const double seconds =
        std::isfinite(t->request.timeoutSeconds) && t->request.timeoutSeconds > 0.0 ? t->request.timeoutSeconds : 15.0;
    // Rounded up for the same reason: 0.0004 seconds becomes 1 ms, where truncation would give 0
    // and lift the limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(seconds * 1000.0)));
    // Keeps libcurl from using signals for time-outs, which do not mix with a multithreaded
    // program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
    // Stops early when the length is announced; OnBody covers the rest. libcurl takes 0 as no
    // limit, but OnBody then still refuses the first byte.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ulorra");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets Pump get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        HttpResponse failed;
        failed.error = "the transfer of " + t->request.url + " cannot start";
        // The completion is moved out first, because the Transfer is destroyed on return.
        refused_.push_back({id, std::move(t->done), std::move(failed)});
        return id;
    }
    transfers_[id] = std::move(transfer);
    return id;
}

void CurlHttpTransport::Cancel(uint64_t id) {
    // An id can wait in three places. Taking it out of this set stops a completion that the
    // running Pump has collected but not yet called.
    dispatching_.erase(id);
    auto it = transfers_.find(id);
    if (it != transfers_.end()) {
        curl_multi_remove_handle(Multi(multi_), it->second->easy);
        transfers_.erase(it);
        return;
    }
    std::erase_if(refused_, [id](const Refused& r) { return r.id == id; });
}

void CurlHttpTransport::Pump() {
    struct Finished {
        uint64_t id;
        Completion done;
        HttpResponse response;
    };
    std::vector<Finished> finished;
    for (Refused& r : refused_) finished.push_back({r.id, std::move(r.done), std::move(r.response)});
    refused_.clear();

    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            HttpResponse& response = t->response;
            const CURLcode code = message->data.result;
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = status;
            // This string and the effective address below belong to the easy handle, so both are
            // copied before it is freed.
            const char* type = nullptr;
            if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
                response.contentType = type;
            const char* effective = nullptr;
            if (curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
                response.effectiveUrl = effective;
            // Tested first, because stopping in OnBody also sets a curl error, whose text would
            // only speak of a failed write.
            if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                response.error = "the body is larger than " + std::to_string(t->request.maxBodyBytes) + " bytes";
            } else if (code != CURLE_OK) {
                // libcurl does not fill the buffer for every error, hence the general text as a
                // fallback.
                response.error = t->errorText[0] ? std::string(t->errorText) : curl_easy_strerror(code);
            } else if (status >= 400) {
                // libcurl reports a 404 as a completed transfer, so HTTP failures are recognised
                // by status. A file read has status 0 and passes.
                response.error = t->statusLine.empty() ? "HTTP status " + std::to_string(status) : t->statusLine;
            } else {
                response.ok = true;
                if (Url::Scheme(t->url) == "file") NoteFileRead(Url::FilePath(t->url));
            }
            // Drops partial data and error pages, so a failed response carries no body.
            if (!response.ok) response.body.clear();
            // Removing the handle invalidates `message`; its result was copied above.
            curl_multi_remove_handle(Multi(multi_), t->easy);
            auto it = transfers_.find(t->id);
            if (it == transfers_.end()) continue;
            std::unique_ptr<Transfer> owned = std::move(it->second);
            transfers_.erase(it);
            finished.push_back({owned->id, std::move(owned->done), std::move(owned->response)});
        }
    }
    // Completions may send or cancel other requests: they run once the bookkeeping is done, and one cancelled by an
    // earlier completion of this pump does not run.
    for (const Finished& f : finished) dispatching_.insert(f.id);
    for (Finished& f : finished)
        if (dispatching_.erase(f.id) && f.done) f.done(f.response);
}

void CurlHttpTransport::Wait(double seconds) {
    // Queued refusals complete at the next pump without network activity, so waiting would only
    // delay them.
    if (transfers_.empty() || !refused_.empty() || seconds <= 0.0) return;
    curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(seconds * 1000.0), nullptr);
}

}  // namespace engine
