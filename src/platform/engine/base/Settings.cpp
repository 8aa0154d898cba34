/*
 * Holds settings as text in two maps, one filled from a JSON file and one from overrides, and
 * converts a value only when it is asked for. The typed getters go through find(), which looks in
 * the overrides first; they return the fallback only for an absent key and throw when a stored
 * value does not convert. One mutex guards both maps, and find() returns a copy, so conversion
 * runs without the lock. ScopedSetting builds on find(), set() and erase() of the global instance.
 */
#include "engine/base/Settings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

Settings& Settings::global() {
    static Settings s;
    return s;
}

void Settings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError("settings file " + path + ": cannot be opened");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError("settings file " + path + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw SettingsError("settings file " + path + ": expected a JSON object");
    // Values are gathered here and moved in at the end, so a file that fails halfway leaves the
    // earlier settings untouched.
    std::map<std::string, std::string> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            values[it.key()] = v.get<std::string>();
        } else if (v.is_boolean()) {
            values[it.key()] = v.get<bool>() ? "true" : "false";
        } else if (v.is_number_integer()) {
            values[it.key()] = std::to_string(v.get<long long>());
        } else if (v.is_number()) {
            // Fractions keep their JSON spelling, which getDouble() reads back.
            values[it.key()] = v.dump();
        } else {
            throw SettingsError("settings file " + path + ": key " + it.key() +
                                ": expected a string, number or boolean");
        }
    }
    std::lock_guard lock(mutex_);
    fileValues_ = std::move(values);
}

void Settings::applyOverride(std::string_view assignment) {
    // Only the first '=' separates, so "a=b=c" sets a to "b=c", and "a=" sets an empty value.
    auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0)
        throw SettingsError("setting override \"" + std::string(assignment) + "\": expected key=value");
    set(std::string(assignment.substr(0, eq)), std::string(assignment.substr(eq + 1)));
}

void Settings::set(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    overrides_[key] = value;
}

// Removes the key from both maps, so a file value does not show up again once its override is
// gone.
void Settings::erase(const std::string& key) {
    std::lock_guard lock(mutex_);
    overrides_.erase(key);
    fileValues_.erase(key);
}

void Settings::clear() {
    std::lock_guard lock(mutex_);
    overrides_.clear();
    fileValues_.clear();
}

std::optional<std::string> Settings::find(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    if (auto it = fileValues_.find(key); it != fileValues_.end()) return it->second;
    return std::nullopt;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    return find(key).value_or(fallback);
}

long long Settings::getInt(const std::string& key, long long fallback) const {
    auto v = find(key);
    if (!v) return fallback;
    long long out = 0;
    auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text must be used: "12x" stops at the x and is refused, as are an empty value, a
    // leading '+' or space, and a number out of range.
    if (ec != std::errc() || ptr != v->data() + v->size())
        throw SettingsError("setting " + key + ": expected a whole number, found \"" + *v + "\"");
    return out;
}

double Settings::getDouble(const std::string& key, double fallback) const {
    auto v = find(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        double d = std::stod(*v, &used);
        if (used == v->size()) return d;
    } catch (const std::exception&) {
    }
    throw SettingsError("setting " + key + ": expected a number, found \"" + *v + "\"");
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto v = find(key);
    if (!v) return fallback;
    if (*v == "true" || *v == "1" || *v == "on" || *v == "yes") return true;
    if (*v == "false" || *v == "0" || *v == "off" || *v == "no") return false;
    throw SettingsError("setting " + key + ": expected true or false, found \"" + *v + "\"");
}

ScopedSetting::ScopedSetting(std::string key, const std::string& value) : key_(std::move(key)) {
    auto& s = Settings::global();
    // Must be read before set(), or the destructor would restore the temporary value.
    previous_ = s.find(key_);
    s.set(key_, value);
}

ScopedSetting::~ScopedSetting() {
    auto& s = Settings::global();
    if (previous_) s.set(key_, *previous_);
    else s.erase(key_);
}

}  // namespace engine
