#pragma once

#include "game/flow/settings/Configuration.h"

// Settings as entries of the platform's preference store. Ints (and so bools, as 0 and 1) are native int entries;
// writes stay in memory until Save.
class PlayerPrefsConfiguration : public Configuration {
public:
    static constexpr const char* VERSION_KEY = "PlayerPrefsConfigurationVersion";

    using Configuration::Configuration;
    using Configuration::SetInt;
    using Configuration::TryGetInt;

    std::string Name() const override { return "PlayerPrefsConfiguration"; }
    std::string Version() const override { return "1.0"; }

    bool SetInt(const std::string& key, int32_t value) override;
    bool TryGetInt(const std::string& key, int32_t& value) override;
    bool TryGetString(const std::string& key, std::string& value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    // Records the store's version on first use; a different stored version is only reported.
    bool Initialize() override;
    bool Save() override;
    bool HasKey(const std::string& key) override;
};
