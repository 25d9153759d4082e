/*
 * Splits, checks and rewrites addresses as plain text, without touching the network. Prepare is
 * the main path: it rejects bad characters in the raw text, then branches on the scheme. File
 * addresses are decoded, resolved on disk and compared with the root; web addresses have host and
 * path checked and are rebuilt with the needed escapes. Segments are decoded only for checking, so
 * escapes already in a web address reach the output as written.
 */
#include "engine/net/Url.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// The cast matters: the ctype functions are undefined for negative values, which bytes above 0x7f
// have where char is signed.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Needs a digit that passed IsHex: 'F' is lowered to 'f', 5 past 'a', giving 15.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (std::tolower(static_cast<unsigned char>(c)) - 'a') + 10;
}

// '%' is missing because its treatment differs: Prepare keeps valid escapes, while FromFilePath
// encodes each one.
bool NeedsEncoding(unsigned char c) {
    switch (c) {
        case ' ':
        case '#':
        case '"':
        case '<':
        case '>':
        case '`':
        case '{':
        case '}':
        case '|':
        case '^': return true;
        default: return c > 0x7e;
    }
}

void AppendEncoded(std::string& out, unsigned char c) {
    // The high half of the byte comes first: '#' is 0x23 and becomes %23.
    static const char* HEX = "0123456789ABCDEF";
    out += '%';
    out += HEX[c >> 4];
    out += HEX[c & 0x0f];
}

// True when the path holds a "." or ".." segment, written out or percent-encoded.
bool HasDotSegment(std::string_view path) {
    size_t start = 0;
    // With <= the empty piece after a final slash is visited too, and start then passes the size
    // and ends the loop. "/a/%2e%2E" splits into "", "a" and "..", so it is found.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string decoded = Url::PercentDecode(path.substr(start, end - start));
        if (decoded == "." || decoded == "..") return true;
        start = end + 1;
    }
    return false;
}

// Compares whole components, so /data/ab does not count as inside /data/a. Both paths must be
// canonical already, as nothing is resolved here.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *r) return false;
    }
    return p != path.end();  // the root itself is no file below it
}

}  // namespace

std::string Url::Scheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool valid = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!valid) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool Url::IsWeb(std::string_view url) {
    const std::string scheme = Scheme(url);
    return scheme == "http" || scheme == "https";
}

std::string Url::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Malformed escapes such as "%4" at the end stay as they are. Output is not decoded again,
        // so "%2541" becomes "%41".
        if (text[i] == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Url::FilePath(std::string_view url) {
    if (Scheme(url) != "file") return {};
    std::string_view rest = url.substr(5);
    if (rest.substr(0, 2) != "//") return {};
    rest.remove_prefix(2);
    // "file:///path" has an empty host; "file://localhost/path" names this machine.
    if (rest.substr(0, 9) == "localhost") rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/') return {};
    return PercentDecode(rest);
}

std::string Url::FromFilePath(std::string_view path) {
    std::string out = "file://";
    for (unsigned char c : path) {
        if (NeedsEncoding(c) || c == '%' || c == '?' || c < 0x20 || c == 0x7f) AppendEncoded(out, c);
        else out += static_cast<char>(c);
    }
    return out;
}

bool Url::Prepare(std::string_view url, std::string_view fileRoot, std::string& out, std::string& error) {
    // Stays empty on each refusal, so an earlier result is not left behind.
    out.clear();
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) {
            error = "the address holds control characters";
            return false;
        }
        // Some address parsers read a backslash as a slash and would see a different path from the
        // one checked here.
        if (c == '\\') {
            error = "the address holds a backslash";
            return false;
        }
    }
    const std::string scheme = Scheme(url);
    if (scheme == "file") {
        namespace fs = std::filesystem;
        if (fileRoot.empty()) {
            error = "file addresses are read only below the content's own folder";
            return false;
        }
        const std::string path = FilePath(url);
        // An escaped %00 passes the raw check above and shows up only after decoding; file calls
        // taking C strings would cut the path there. The non-empty path ensures that "//" is
        // found.
        if (path.empty() || path.find('\0') != std::string::npos || HasDotSegment(url.substr(url.find("//") + 2))) {
            error = "the file address names no usable path";
            return false;
        }
        std::error_code ec;
        const fs::path root = fs::weakly_canonical(fs::path(std::string(fileRoot)), ec);
        // Resolves symbolic links, so a link below the root that leads elsewhere is judged by its
        // target. The second call is skipped after a failure, since it would overwrite the first
        // error.
        const fs::path resolved = ec ? fs::path() : fs::weakly_canonical(fs::path(path), ec);
        if (ec || !Inside(resolved, root)) {
            error = "the file lies outside the content's own folder";
            return false;
        }
        // Built from the resolved path, so the address given back names the path that was
        // compared.
        out = FromFilePath(resolved.string());
        return true;
    }
    if (scheme != "http" && scheme != "https") {
        error = scheme.empty() ? "the address has no scheme" : "the scheme '" + scheme + "' is not requested";
        return false;
    }
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") {
        error = "the address names no host";
        return false;
    }
    rest.remove_prefix(2);
    // The host part ends at the first of these: "h:80?q" gives "h:80". Without one, the whole rest
    // is the host part.
    const size_t authorityEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authorityEnd);
    if (authority.empty()) {
        error = "the address names no host";
        return false;
    }
    if (authority.find('@') != std::string_view::npos) {
        error = "the address carries a user name or password";
        return false;
    }
    // A host is a name, an IPv4 address or a bracketed IPv6 address, with an optional port.
    for (unsigned char c : authority) {
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_' && c != ':' && c != '[' && c != ']') {
            error = "the host name holds characters a host name cannot have";
            return false;
        }
    }
    const std::string_view pathAndQuery = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);
    const size_t queryStart = pathAndQuery.find('?');
    // The query is left out, so "?p=.." is allowed.
    if (HasDotSegment(pathAndQuery.substr(0, queryStart))) {
        error = "the address steps out of its folder (\".\" or \"..\")";
        return false;
    }
    out.reserve(url.size() + 16);
    out.append(scheme).append("://").append(authority);
    // A '#' is encoded as part of the name below; straight after the host it would then read as part of the host.
    if (!pathAndQuery.empty() && pathAndQuery.front() == '#') out += '/';
    for (size_t i = 0; i < pathAndQuery.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(pathAndQuery[i]);
        // Only a stray '%' is encoded, so finished escapes are not encoded twice: "/a%20b%zz c"
        // becomes "/a%20b%25zz%20c".
        if (c == '%' && !(i + 2 < pathAndQuery.size() && IsHex(pathAndQuery[i + 1]) && IsHex(pathAndQuery[i + 2])))
            AppendEncoded(out, c);
        else if (NeedsEncoding(c)) AppendEncoded(out, c);
        else out += static_cast<char>(c);
    }
    return true;
}

}  // namespace engine
