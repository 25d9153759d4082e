/*
 * Serves files over HTTP/1.1 on the loopback interface for tests, and can spoil the answer for a
 * chosen path. One thread accepts connections and gives each its own worker, which reads request
 * heads in a loop, looks up the path's fault and body, and replies. Bodies come from memory first,
 * then from the folder. The tables of files, rules and counts and the lists of open sockets and
 * finished workers are shared under mutex_. Stopping sets a flag, wakes every thread that waits,
 * and joins the acceptor before the workers.
 */
#include "support/ContentServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {
namespace {

// send may take only part of the data, so the rest is offered again until nothing is left.
// MSG_NOSIGNAL turns a client that has gone into a false result; without it the signal could end
// the whole test process.
bool SendAll(int socket, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The match is on the exact lower-case text after the last dot, so ".PNG" or a path without a dot
// gets the general binary type.
std::string ContentType(const std::string& path) {
    const size_t dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    if (ext == "yml" || ext == "yaml") return "text/yaml";
    if (ext == "csv") return "text/csv";
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "gif") return "image/gif";
    if (ext == "ogg") return "audio/ogg";
    if (ext == "wav") return "audio/wav";
    if (ext == "mp4") return "video/mp4";
    if (ext == "webm") return "video/webm";
    return "application/octet-stream";
}

// Turns "%41" into "A". A percent sign without two hex digits after it is copied as it stands, and
// a plus sign stays a plus sign.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A negative length leaves out Content-Length; the client then finds the end of the body by the
// connection closing, so close must be true. Each line in extra must bring its own line ending, as
// the blank line that ends the head follows directly.
std::string Head(int status, const char* reason, const std::string& type, long long length, bool close,
                 const std::string& extra = {}) {
    std::ostringstream out;
    out << "HTTP/1.1 " << status << ' ' << reason << "\r\n";
    if (!type.empty()) out << "Content-Type: " << type << "\r\n";
    if (length >= 0) out << "Content-Length: " << length << "\r\n";
    out << extra << (close ? "Connection: close\r\n" : "Connection: keep-alive\r\n") << "\r\n";
    return out.str();
}

}  // namespace

ContentServer::ContentServer(std::string folder) : folder_(std::move(folder)) {
    if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so several servers can run side by side. The chosen
    // number is read back below for Url.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    // The thread starts last, because its loop uses both the pipe and the listening socket at
    // once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

ContentServer::~ContentServer() { Stop(); }

// The path is appended unchanged, so it must start with a slash and already be escaped where
// needed.
std::string ContentServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// The key is the decoded path with its leading slash and without a query. An entry here hides a
// file of the same path in the folder.
void ContentServer::AddFile(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(body);
}

// A new rule replaces the path's earlier one. The argument is the delay in milliseconds for
// SlowDrip, the byte count for Oversized and the target for Redirect; the first two must be
// numbers or empty.
void ContentServer::SetFault(const std::string& path, Fault fault, std::string argument) {
    std::lock_guard lock(mutex_);
    rules_[path] = {fault, std::move(argument)};
}

void ContentServer::ClearFaults() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

// Counts every request whose head was read, including those answered with a fault or refused for
// their method. A path never asked for gives 0.
int ContentServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

int ContentServer::TotalRequests() const {
    std::lock_guard lock(mutex_);
    return totalRequests_;
}

void ContentServer::Stop() {
    // The exchange lets only the first caller do the work, so an explicit call followed by the
    // destructor closes nothing twice.
    if (stopping_.exchange(true)) return;
    // The acceptor waits in poll without a time limit; this byte is what wakes it.
    const char wake = 1;
    (void)!::write(wake_[1], &wake, 1);
    {
        // Shutting the sockets down makes workers blocked in recv or send return. Taking the lock
        // after setting the flag also means a worker in Pause has either seen the flag or is
        // already waiting, so the notification below cannot be missed.
        std::lock_guard lock(mutex_);
        for (int c : connections_) ::shutdown(c, SHUT_RDWR);
    }
    stopped_.notify_all();
    // Only the acceptor changes workers_, so once it is joined the list can be walked without the
    // lock. Holding the lock here would deadlock, since each ending worker needs it.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

// Returns true if the full time went by and false as soon as the server is stopping, so callers
// can use it as a loop condition.
bool ContentServer::Pause(int ms) {
    std::unique_lock lock(mutex_);
    return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

void ContentServer::AcceptLoop() {
    while (!stopping_) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // A stop wins over a client that arrives at the same moment.
        if (fds[1].revents || stopping_) break;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        // Stop() may already have gone through connections_ by now. A client added after that
        // would never be shut down, and joining its worker could wait forever.
        if (stopping_) {
            ::close(client);
            break;
        }
        // Workers whose connection ended are joined here, so a long run does not keep every thread it made.
        std::erase_if(workers_, [this](std::thread& worker) {
            // A worker lists its id as its last act under the lock, which is held here, so the
            // join waits only for the thread to return.
            if (std::find(finished_.begin(), finished_.end(), worker.get_id()) == finished_.end()) return false;
            worker.join();
            return true;
        });
        // The system may reuse a thread id. A stale one would match a new, still running worker,
        // and joining that with the lock held would block.
        finished_.clear();
        // The socket is listed under the same lock that starts its worker, so the worker cannot
        // try to remove it before it is there.
        connections_.push_back(client);
        workers_.emplace_back([this, client] { Serve(client); });
    }
}

bool ContentServer::Find(const std::string& path, std::string& body) const {
    {
        // The lock covers only the lookup in memory and is released before the slower read from
        // disk.
        std::lock_guard lock(mutex_);
        auto it = files_.find(path);
        if (it != files_.end()) {
            body = it->second;
            return true;
        }
    }
    // An empty folder means that only files in memory are served. Two dots anywhere in the path
    // are refused, even inside a file name.
    if (folder_.empty() || path.find("..") != std::string::npos) return false;
    std::ifstream file(folder_ + path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    body = text.str();
    // An empty file counts as found, with an empty body; only a read error makes this false.
    return !file.bad();
}

// Runs on the connection's own thread. In the request loop, return ends the connection through
// Closer, while continue keeps it open for the next request.
void ContentServer::Serve(int socket) {
    // However the connection ends, the socket goes (and leaves the list Stop() shuts down).
    struct Closer {
        ContentServer* server;
        int socket;
        ~Closer() {
            std::lock_guard lock(server->mutex_);
            // The number leaves the list before the socket is closed, both under the lock.
            // Otherwise Stop() could shut down an unrelated descriptor that had been given the
            // same number.
            std::erase(server->connections_, socket);
            ::close(socket);
            server->finished_.push_back(std::this_thread::get_id());
        }
    } closer{this, socket};
    // Bytes read past the end of one head stay here, so requests sent back to back are answered
    // one after another.
    std::string buffer;
    char chunk[4096];
    while (!stopping_) {
        // One request head.
        size_t end;
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
            // Ends on a closed or failed connection, after Stop() has shut the socket down, or
            // when more than 64 KiB have come in without the end of a head.
            if (n <= 0 || buffer.size() > 64 * 1024) return;
            buffer.append(chunk, static_cast<size_t>(n));
        }
        const std::string head = buffer.substr(0, end);
        buffer.erase(0, end + 4);
        std::istringstream lines(head);
        std::string method, target, version;
        lines >> method >> target >> version;
        // -1 stands for "not given". "bytes=100-199" sets 100 and 199, while "bytes=100-" leaves
        // the end at -1, which later means up to the last byte.
        long long rangeStart = -1, rangeEnd = -1;
        bool clientCloses = false;
        for (std::string line; std::getline(lines, line);) {
            // Header names may come in any case, so the comparison is done on a lower-case copy.
            std::string lower = line;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            if (lower.rfind("range: bytes=", 0) == 0) {
                const std::string range = lower.substr(13);
                const size_t dash = range.find('-');
                rangeStart = std::atoll(range.substr(0, dash).c_str());
                if (dash != std::string::npos && dash + 1 < range.size() && std::isdigit(range[dash + 1]))
                    rangeEnd = std::atoll(range.substr(dash + 1).c_str());
            } else if (lower.rfind("connection: close", 0) == 0) {
                clientCloses = true;
            }
        }
        // The query is cut off before decoding, so an escaped question mark remains part of the
        // path.
        const std::string path = Decode(target.substr(0, target.find('?')));
        // The rule is copied so that the lock is not held while sending. Changing a fault during a
        // slow answer affects later requests only.
        Rule rule;
        {
            std::lock_guard lock(mutex_);
            ++requests_[path];
            ++totalRequests_;
            auto it = rules_.find(path);
            if (it != rules_.end()) rule = it->second;
        }
        if (method != "GET") {
            // The connection closes here because a request body is never read; its bytes would
            // otherwise be taken for the next head.
            SendAll(socket, Head(405, "Method Not Allowed", "", 0, true));
            return;
        }
        std::string body;
        // The lookup comes before the faults because some of them send the real body. For a path
        // with no file, CutShort and SlowDrip announce a length of 0.
        const bool found = Find(path, body);
        const std::string type = ContentType(path);
        switch (rule.fault) {
            case Fault::NotFound:
                // The 9 is the byte count of "not found", as 5 is for "error" below. Text and
                // number must change together, or the client misjudges where the answer ends.
                if (!SendAll(socket, Head(404, "Not Found", "text/plain", 9, clientCloses) + "not found")) return;
                continue;
            case Fault::ServerError:
                if (!SendAll(socket, Head(500, "Internal Server Error", "text/plain", 5, clientCloses) + "error"))
                    return;
                continue;
            case Fault::EmptyBody:
                if (!SendAll(socket, Head(200, "OK", type, 0, clientCloses))) return;
                continue;
            case Fault::Garbage: {
                std::string garbage;
                // The 512 bytes are the same on each run, starting with 13 and 252, so a failing
                // test can be repeated.
                for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
                if (!SendAll(socket,
                             Head(200, "OK", type, static_cast<long long>(garbage.size()), clientCloses) + garbage))
                    return;
                continue;
            }
            case Fault::CutShort:
                // Announces the full length but sends half, rounded down: of 101 bytes the client
                // gets 50, then the connection ends.
                SendAll(socket, Head(200, "OK", type, static_cast<long long>(body.size()), false) +
                                    body.substr(0, body.size() / 2));
                return;
            case Fault::SlowDrip: {
                // The wait comes before each byte, the first included, so 50 bytes at the default
                // of 100 ms take about 5 seconds.
                const int ms = rule.argument.empty() ? 100 : std::stoi(rule.argument);
                if (!SendAll(socket, Head(200, "OK", type, static_cast<long long>(body.size()), false))) return;
                for (char c : body) {
                    if (!Pause(ms) || !SendAll(socket, std::string_view(&c, 1))) return;
                }
                continue;
            }
            case Fault::Hang:
                // Nothing is ever sent. Every 50 ms the socket is checked without blocking, and a
                // recv of 0 means the client gave up, so the worker need not stay until the server
                // stops.
                while (Pause(50)) {
                    pollfd fd{socket, POLLIN, 0};
                    if (::poll(&fd, 1, 0) > 0 && ::recv(socket, chunk, sizeof chunk, MSG_DONTWAIT) == 0) return;
                }
                return;
            case Fault::Oversized: {
                // Whole blocks of 64 KiB are sent, so the total is rounded up: 100000 becomes two
                // blocks, or 131072 bytes. The default of 2 MiB is 32 blocks. No length is
                // announced.
                const long long total = rule.argument.empty() ? (2LL << 20) : std::stoll(rule.argument);
                if (!SendAll(socket, Head(200, "OK", type, -1, true))) return;
                const std::string block(64 * 1024, 'x');
                for (long long sent = 0; sent < total && !stopping_; sent += static_cast<long long>(block.size()))
                    if (!SendAll(socket, block)) return;
                return;
            }
            case Fault::Redirect:
                if (!SendAll(socket,
                             Head(302, "Found", "text/plain", 0, clientCloses, "Location: " + rule.argument + "\r\n")))
                    return;
                continue;
            // These go on to the normal answer below, where the first two alter it; a path with no
            // file still gets a 404.
            case Fault::WrongContentType:
            case Fault::ByteOrderMark:
            case Fault::None: break;
        }
        if (!found) {
            if (!SendAll(socket, Head(404, "Not Found", "text/plain", 9, clientCloses) + "not found")) return;
            if (clientCloses) return;
            continue;
        }
        // The mark is added before the range is worked out, so offsets and lengths count its three
        // bytes.
        if (rule.fault == Fault::ByteOrderMark) body = "\xEF\xBB\xBF" + body;
        const std::string sentType = rule.fault == Fault::WrongContentType ? "text/html" : type;
        std::string response;
        // A start at or past the end of the body is ignored and the whole body goes out with
        // status 200.
        if (rangeStart >= 0 && rangeStart < static_cast<long long>(body.size())) {
            // The end is inclusive and held to the last byte: for 1000 bytes, "900-1999" gives
            // last = 999 and a part of 100 bytes. A missing end, or one before the start, also
            // means the last byte.
            const long long last = rangeEnd >= rangeStart
                                       ? std::min<long long>(rangeEnd, static_cast<long long>(body.size()) - 1)
                                       : static_cast<long long>(body.size()) - 1;
            const std::string part =
                body.substr(static_cast<size_t>(rangeStart), static_cast<size_t>(last - rangeStart + 1));
            response = Head(206, "Partial Content", sentType, static_cast<long long>(part.size()), clientCloses,
                            "Accept-Ranges: bytes\r\nContent-Range: bytes " + std::to_string(rangeStart) + "-" +
                                std::to_string(last) + "/" + std::to_string(body.size()) + "\r\n") +
                       part;
        } else {
            response = Head(200, "OK", sentType, static_cast<long long>(body.size()), clientCloses,
                            "Accept-Ranges: bytes\r\n") +
                       body;
        }
        if (!SendAll(socket, response) || clientCloses) return;
    }
}

}  // namespace testsupport
