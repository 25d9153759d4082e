/*
 * Sends requests through the HTTP transport to a content server and checks what each completion
 * receives: body, status, error text, final address, or no call at all. The fixture fills the
 * server with files, and tests then set faults on single paths to make it fail, stall or redirect.
 * Most tests go through a helper that sends one request and runs frames until its completion has
 * stored the response. Tests about when completions run call Send, Pump and Cancel themselves,
 * since a completion is held back until after Send has returned.
 */
#include "engine/net/HttpTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/net/Url.h"
#include "engine/platform/Files.h"
#include "support/ContentServer.h"
#include "support/EngineFixture.h"

namespace {

using Fault = testsupport::ContentServer::Fault;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpTransport;

class HttpTransportTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.AddFile("/hello.txt", "hello");
        server.AddFile("/dir/a b#c.txt", "spaced");
        // 1536 * 1024 is 1572864 bytes, between the two caps used below (1 << 20 = 1048576 and 2
        // << 20 = 2097152), so the same file breaks one and fits the other.
        server.AddFile("/big.bin", std::string(1536 * 1024, 'b'));
    }

    HttpRequest Request(const std::string& path, double timeout = 5.0) {
        HttpRequest request;
        request.url = server.Url(path);
        request.timeoutSeconds = timeout;
        return request;
    }

    // Runs frames until the request ends; the wall time it took goes to `seconds`.
    HttpResponse Fetch(HttpRequest request, double* seconds = nullptr) {
        std::optional<HttpResponse> result;
        auto& transport = HttpTransport::Get();
        const auto start = std::chrono::steady_clock::now();
        // The optional tells "not ended yet" from a response that ended with an error; the body is
        // moved out, not copied.
        transport.Send(std::move(request), [&](HttpResponse& r) { result = std::move(r); });
        // Twenty seconds is far above the time-outs the tests ask for, so a lost completion fails
        // the test instead of hanging it.
        while (!result && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
            transport.Wait(0.01);
            Frames(1);
        }
        if (seconds) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(result.has_value()) << "the request never ended";
        // The check above is not fatal, so a request that never ended still hands the caller an
        // empty response to compare.
        return result.value_or(HttpResponse{});
    }

    // GoogleTest builds a new fixture for each test, so faults and request counts do not carry
    // over from one test to the next.
    testsupport::ContentServer server;
};

TEST_F(HttpTransportTest, ABodyArrivesWithItsStatusAndType) {
    const HttpResponse r = Fetch(Request("/hello.txt"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(200, r.status);
    EXPECT_EQ("hello", std::string(r.body.begin(), r.body.end()));
    EXPECT_EQ("application/octet-stream", r.contentType);
    EXPECT_EQ("", r.error);
}

TEST_F(HttpTransportTest, EachFailureEndsTheRequestWithOneReasonAndNoBody) {
    struct Row {
        Fault fault;
        std::string argument;
        size_t cap;
        const char* reason;
    };
    // A cap of 2 << 20 leaves room for the whole file, so those rows fail by their fault alone;
    // the Oversized row lowers the cap to the 1048576 named in its reason.
    const Row rows[] = {
        {Fault::NotFound, "", 2 << 20, "HTTP/1.1 404 Not Found"},
        {Fault::ServerError, "", 2 << 20, "HTTP/1.1 500 Internal Server Error"},
        {Fault::CutShort, "", 2 << 20, "transfer closed"},
        {Fault::Oversized, "", 1 << 20, "the body is larger than 1048576 bytes"},
        {Fault::Redirect, "ftp://127.0.0.1/x", 2 << 20, "ftp"},
        {Fault::Redirect, "file:///etc/passwd", 2 << 20, "file"},
        {Fault::Redirect, "/loop", 2 << 20, "redirect"},
    };
    server.SetFault("/loop", Fault::Redirect, "/loop");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        server.SetFault("/big.bin", row.fault, row.argument);
        HttpRequest request = Request("/big.bin");
        request.maxBodyBytes = row.cap;
        const HttpResponse r = Fetch(request);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(std::string::npos, r.error.find(row.reason)) << r.error;
        EXPECT_TRUE(r.body.empty());
    }
    // At most five redirects are followed.
    EXPECT_EQ(5, server.Requests("/loop"));
}

TEST_F(HttpTransportTest, TheBodyCapHoldsWhetherOrNotTheLengthIsAnnounced) {
    HttpRequest request = Request("/big.bin");
    request.maxBodyBytes = 1 << 20;
    HttpResponse r = Fetch(request);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ("the body is larger than 1048576 bytes", r.error);
    // Fetch takes its request by value, so this one is still whole and only the cap changes.
    request.maxBodyBytes = 2 << 20;
    r = Fetch(request);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(1536u * 1024u, r.body.size());
}

TEST_F(HttpTransportTest, ASlowOrSilentServerEndsAtTheTimeOut) {
    for (Fault fault : {Fault::SlowDrip, Fault::Hang}) {
        server.SetFault("/hello.txt", fault, "200");
        double seconds = 0;
        const HttpResponse r = Fetch(Request("/hello.txt", 0.4), &seconds);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(std::string::npos, r.error.find("timed out")) << r.error;
        // The lower bound shows that the request waited for its 0.4 seconds and did not fail early
        // for another reason.
        EXPECT_GE(seconds, 0.35);
        EXPECT_LT(seconds, 2.0) << "the request ran past its time-out";
    }
}

TEST_F(HttpTransportTest, RedirectsWithinHttpAreFollowed) {
    server.SetFault("/moved", Fault::Redirect, server.Url("/hello.txt"));
    const HttpResponse r = Fetch(Request("/moved"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ("hello", std::string(r.body.begin(), r.body.end()));
    // The response names the address that finally answered, not the one asked for.
    EXPECT_EQ(server.Url("/hello.txt"), r.effectiveUrl);
}

TEST_F(HttpTransportTest, RefusedAddressesNeverReachTheNetworkAndEndAtTheNextPump) {
    auto& transport = HttpTransport::Get();
    for (const std::string& url :
         {std::string("ftp://127.0.0.1/x"), std::string("javascript:alert(1)"), std::string("file:///etc/passwd"),
          server.Url("/a/../hello.txt"), "http://user:pw@127.0.0.1:" + std::to_string(server.Port()) + "/hello.txt"}) {
        SCOPED_TRACE(url);
        bool ended = false;
        HttpResponse seen;
        HttpRequest request;
        request.url = url;
        transport.Send(request, [&](HttpResponse& r) {
            ended = true;
            seen = r;
        });
        // Send only takes the request in, even when it is refused; the single Pump below delivers
        // the refusal.
        EXPECT_FALSE(ended) << "a completion never runs inside Send";
        transport.Pump();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(seen.ok);
        EXPECT_EQ(0, seen.status);
        // A position of 0 means that the error starts with this word, not merely contains it.
        EXPECT_EQ(0u, seen.error.find("refused ")) << seen.error;
    }
    // The last two addresses point at the running server and would be counted if they were sent,
    // so zero shows that they were stopped beforehand.
    EXPECT_EQ(0, server.TotalRequests());
}

TEST_F(HttpTransportTest, NamesAreEncodedOnTheWayOut) {
    // Left as it is, the '#' would start a fragment and the server would be asked for "/dir/a b"
    // only.
    const HttpResponse r = Fetch(Request("/dir/a b#c.txt"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ("spaced", std::string(r.body.begin(), r.body.end()));
}

// A file read is also noted in the read log (what a run read, for the start-up benchmark's floor); a refused or
// missing one is not.
TEST_F(HttpTransportTest, FilesAreReadBelowTheirRootOnly) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    const fs::path root = fs::temp_directory_path() / ("ulorra-http-" + std::to_string(::getpid()));
    fs::create_directories(root / "v2");
    std::ofstream(root / "v2" / "content.yml") << "games: []";
    std::ofstream(root / "outside.txt") << "secret";
    std::vector<fs::path> reads;
    engine::SetFileReadLog(&reads);

    HttpRequest inside;
    inside.url = engine::Url::FromFilePath((root / "v2" / "content.yml").string());
    inside.fileRoot = (root / "v2").string();
    HttpResponse r = Fetch(inside);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ("games: []", std::string(r.body.begin(), r.body.end()));

    HttpRequest outside = inside;
    // This file exists but lies one level above fileRoot, so the failure comes from the root and
    // not from a missing file.
    outside.url = engine::Url::FromFilePath((root / "v2").string()) + "/../outside.txt";
    r = Fetch(outside);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());

    HttpRequest missing = inside;
    missing.url = engine::Url::FromFilePath((root / "v2" / "none.yml").string());
    r = Fetch(missing);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // The log points at a local vector, so it has to be detached before that vector goes out of
    // scope.
    engine::SetFileReadLog(nullptr);
    // Paths are logged in resolved form, hence canonical here; it needs the file to exist, so the
    // comparison comes before the removal.
    EXPECT_EQ(std::vector<fs::path>{fs::canonical(root / "v2" / "content.yml")}, reads);
    fs::remove_all(root);
}

TEST_F(HttpTransportTest, ACancelledRequestNeverCompletes) {
    // A hanging answer keeps the first request open, so Cancel meets it in flight.
    server.SetFault("/hello.txt", Fault::Hang);
    auto& transport = HttpTransport::Get();
    bool ended = false;
    const uint64_t id = transport.Send(Request("/hello.txt"), [&](HttpResponse&) { ended = true; });
    const uint64_t other = transport.Send(Request("/dir/a b#c.txt"), [&](HttpResponse&) {});
    EXPECT_NE(id, other);
    EXPECT_EQ(2u, transport.InFlight());
    transport.Cancel(id);
    for (int i = 0; i < 20 && transport.InFlight() > 0; ++i) {
        transport.Wait(0.01);
        Frames(1);
    }
    // The hung request has a five-second time-out, so the count falls to zero this soon only
    // because Cancel dropped it.
    EXPECT_EQ(0u, transport.InFlight());
    EXPECT_FALSE(ended);
    transport.Cancel(id);  // again: ignored
}

TEST_F(HttpTransportTest, ACompletionMayCancelAnotherThatEndedInTheSamePump) {
    auto& transport = HttpTransport::Get();
    HttpRequest bad;
    bad.url = "ftp://x";
    bool secondRan = false;
    uint64_t second = 0;
    // The id is captured by reference because it is assigned only after this Send; the completion
    // reads it later, inside Pump.
    transport.Send(bad, [&](HttpResponse&) { transport.Cancel(second); });
    second = transport.Send(bad, [&](HttpResponse&) { secondRan = true; });
    // Both requests are refused and wait for this one Pump; the first completion cancels the
    // second before its turn comes.
    transport.Pump();
    EXPECT_FALSE(secondRan);
}

TEST_F(HttpTransportTest, ShuttingTheRuntimeDownWithRequestsInFlightIsClean) {
    server.SetFault("/hello.txt", Fault::Hang);
    bool ended = false;
    HttpTransport::Get().Send(Request("/hello.txt"), [&](HttpResponse&) { ended = true; });
    Frames(2);
    engine::Runtime::Create();  // the old runtime and its transport go
    EXPECT_FALSE(ended);
    // Find can answer null when there is no transport, while Get hands back a reference.
    EXPECT_EQ(nullptr, HttpTransport::Find());
}

}  // namespace
