#include "engine/platform/settings_store.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/file_system.h"

namespace petal {

namespace {
template <typename T>
T convert(const SettingsStore::Value& v) {
    return std::visit([](auto x) { return static_cast<T>(x); }, v);
}

bool parse(const std::string& text, std::map<std::string, SettingsStore::Value>& out, std::string& why) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        why = text.empty() ? "empty" : "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    for (const auto& [key, v] : doc.items()) {
        if (v.is_boolean()) {
            out[key] = v.get<bool>();
        } else if (v.is_number_integer()) {
            out[key] = v.get<int>();
        } else if (v.is_number_float()) {
            out[key] = v.get<float>();
        } else {
            why = "value of \"" + key + "\" is not a bool or a number";
            out.clear();
            return false;
        }
    }
    return true;
}
}  // namespace

SettingsStore* SettingsStore::getInstance() {
    static SettingsStore instance;
    return &instance;
}

SettingsStore::SettingsStore() {
    reload();
}

std::string SettingsStore::filePath() const {
    return FileSystem::getInstance()->getWritablePath() + "/" + kFileName;
}

void SettingsStore::reload() {
    values_.clear();
    lastFlushFailed_ = false;
    path_ = filePath();

    std::FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) return;  // no file yet: an empty store
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    std::fclose(f);

    std::string why;
    if (parse(text, values_, why)) return;
    const std::string aside = path_ + ".corrupt";
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        log("settings: \"%s\" is unreadable (%s); moved aside to \"%s\", starting empty", path_.c_str(),
            why.c_str(), aside.c_str());
    } else {
        log("settings: \"%s\" is unreadable (%s) and cannot be moved aside; starting empty", path_.c_str(),
            why.c_str());
    }
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : convert<bool>(it->second);
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : convert<int>(it->second);
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : convert<float>(it->second);
}

void SettingsStore::set(const std::string& key, Value value) {
    values_[key] = value;
}
void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, value);
}
void SettingsStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void SettingsStore::setFloat(const std::string& key, float value) {
    set(key, value);
}

bool SettingsStore::flush() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        std::visit([&doc, &key = key](auto x) { doc[key] = x; }, v);
    }
    const bool ok =
        writeFileAtomically(path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    if (!ok && !lastFlushFailed_) log("settings: cannot write \"%s\"", path_.c_str());
    lastFlushFailed_ = !ok;
    return ok;
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& kv : values_)
        out.push_back(kv.first);
    return out;
}

}  // namespace petal
