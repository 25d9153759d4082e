#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/persistence/Storage.h"

namespace CorvaneCore::Persistence {

// A read-only store of built-in text resources: the value of a key is the text resource folder + "/" + key. Each
// key is looked up in the resources at most once per run (a miss is remembered too). One store per folder.
class ResourcesStorage final : public Storage {
public:
    // The store of that folder, made and registered on first use.
    static ResourcesStorage& GetStorage(const std::string& relativeDirectory);
    // Writing resources is an editor-only operation: this always logs the refusal and answers false.
    static bool ResourcesWriteAllText(const std::string& relativePath, const std::string& content);

    bool Initialize() override;
    const std::string& RelativeDirectory() const { return relativeDirectory; }

protected:
    bool SetStringInternal(const std::string& key, const std::string& value) override;
    // Not possible at run time: an error line and false.
    bool DeleteAllInternal() override;
    bool TryGetStringInternal(const std::string& key, std::string& value) const override;

private:
    explicit ResourcesStorage(std::string relativeDirectory);

    static std::map<std::string, std::unique_ptr<ResourcesStorage>>& ResourcesStorages();

    mutable std::map<std::string, std::optional<std::string>> cachedValues;
    const std::string relativeDirectory;
};

}  // namespace CorvaneCore::Persistence
