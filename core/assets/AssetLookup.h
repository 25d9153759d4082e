#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace CorvaneCore::Assets {

// Asset GUIDs to their paths and bundles, read once from the text resource "AssetManager/AssetLookup": a count
// line, then three lines per asset (GUID, path, bundle name).
class AssetLookup {
public:
    static constexpr const char* RESOURCE_PATH = "AssetManager/AssetLookup";

    struct Reference {
        std::string GUID;
        std::string Path;
        std::string BundleMapping;
    };

    // "" when the GUID has no entry or the resource does not exist.
    static std::string GetAssetPath(const std::string& guid);
    static const std::unordered_map<std::string, Reference>& InternalLookup();
    // Parses the resource's text ("\n", "\r\n" or "\r" line ends). The count only sizes the table: it is
    // clamped, and a count that is not a number is reported and ignored.
    static std::unordered_map<std::string, Reference> Parse(const std::string& text);
    // What Parse lets pass that a well-made lookup never holds: a count that is not a number or not the number of
    // entries, an entry cut short, a GUID listed twice or an empty GUID or path. "line N: message" each.
    static std::vector<std::string> Problems(const std::string& text);
    // Forgets the table (a new runtime, tests).
    static void Reset();
};

}  // namespace CorvaneCore::Assets
