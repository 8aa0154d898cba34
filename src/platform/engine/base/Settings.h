#pragma once
// Deployment values (service hosts, identifiers, passwords, content location).
// Values come, in rising priority, from the caller's default, the settings
// file (a flat JSON object of strings, numbers and booleans) and overrides
// given as "key=value" (the command line's --set).
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    // The process-wide settings.
    static Settings& global();

    // Reads a settings file; throws SettingsError naming the file and key on
    // malformed content. Values already read from another file are replaced.
    void loadFile(const std::string& path);
    // Parses "key=value" and stores it as an override; throws on a missing '='
    // or an empty key.
    void applyOverride(std::string_view assignment);
    void set(const std::string& key, const std::string& value);
    void erase(const std::string& key);
    // Drops file values and overrides (tests).
    void clear();

    std::optional<std::string> find(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    // Throws SettingsError when the stored value is not a whole number / boolean.
    long long getInt(const std::string& key, long long fallback) const;
    double getDouble(const std::string& key, double fallback) const;
    bool getBool(const std::string& key, bool fallback) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> fileValues_;
    std::map<std::string, std::string> overrides_;
};

// Sets a value for the lifetime of the object and restores the previous state
// afterwards (tests).
class ScopedSetting {
public:
    ScopedSetting(std::string key, const std::string& value);
    ~ScopedSetting();
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string key_;
    std::optional<std::string> previous_;
};

}  // namespace engine
