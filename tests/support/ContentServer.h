#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

// A content server for tests and benchmarks: HTTP/1.1 on 127.0.0.1 at a free port, started by the constructor and
// stopped by Stop() or the destructor (which end every connection, hanging ones included). It serves a folder's
// files and files added in memory (which win), keeps connections alive, answers byte ranges, and fails on request
// per path.
class ContentServer {
public:
    enum class Fault {
        None,
        NotFound,          // 404
        ServerError,       // 500
        EmptyBody,         // 200 with nothing in it
        Garbage,           // 200 with bytes that are nothing in particular
        CutShort,          // announces the whole length, sends half of it and closes
        SlowDrip,          // one byte per `argument` milliseconds (100 by default)
        Hang,              // reads the request and never answers
        Oversized,         // `argument` bytes (2 MiB by default), no length announced, ended by closing
        Redirect,          // 302 to `argument`
        WrongContentType,  // the file, labelled text/html
        ByteOrderMark,     // the file with a UTF-8 byte-order mark in front
    };

    // `folder`: what "/" serves (empty: only files added in memory).
    explicit ContentServer(std::string folder = {});
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path = {}) const;

    void AddFile(const std::string& path, std::string body);
    void SetFault(const std::string& path, Fault fault, std::string argument = {});
    void ClearFaults();
    // GETs of `path` (query left out) since the start.
    int Requests(const std::string& path) const;
    int TotalRequests() const;

    void Stop();

private:
    struct Rule {
        Fault fault = Fault::None;
        std::string argument;
    };
    void AcceptLoop();
    void Serve(int socket);
    bool Find(const std::string& path, std::string& body) const;
    // Sleeps up to `ms`; false once the server is stopping.
    bool Pause(int ms);

    std::string folder_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, std::string> files_;
    std::map<std::string, Rule> rules_;
    std::map<std::string, int> requests_;
    int totalRequests_ = 0;
    std::vector<int> connections_;
    std::vector<std::thread> workers_;
    std::vector<std::thread::id> finished_;  // workers whose connection has ended, to be joined
    std::thread acceptor_;
};

}  // namespace testsupport
