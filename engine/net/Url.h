#pragma once

#include <string>
#include <string_view>

namespace engine {

// Checks and tidies addresses before anything is requested from them. Addresses are assembled from names that an
// outside server supplies, so whatever could change which resource is reached is refused, and characters that may
// not stand in an address are percent-encoded.
class Url {
public:
    // The scheme in lower case ("http"), empty when the address has none.
    static std::string Scheme(std::string_view url);
    static bool IsWeb(std::string_view url);  // http or https

    // Makes `url` ready to request. Refused (false, with `error` saying why): a scheme other than http and https
    // (and file, below), user names or passwords in the address, spaces or control characters before the path,
    // control characters or backslashes anywhere, and "." or ".." path segments (also percent-encoded ones).
    // Encoded: spaces, '#', '"', '<', '>', '`', '{', '}', '|', '^', bytes above 0x7f and '%' not followed by two
    // hex digits. A file:// address is allowed only when `fileRoot` is a folder and the address names a file below
    // it; it is then given back as the canonical file address.
    static bool Prepare(std::string_view url, std::string_view fileRoot, std::string& out, std::string& error);

    // The local path of a file:// address (percent-decoded), empty when it is none or holds a host.
    static std::string FilePath(std::string_view url);
    // A file:// address for a local path.
    static std::string FromFilePath(std::string_view path);

    static std::string PercentDecode(std::string_view text);
};

}  // namespace engine
