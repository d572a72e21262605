// The persistent key-value store: bool, int and float values by key, kept in memory and written as a whole
// to "settings.json" in the writable directory by flush().
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace petal {

class SettingsStore {
public:
    using Value = std::variant<bool, int, float>;

    // The engine's store (petal::Engine::settings()). It reads its file from the engine's writable directory
    // when made; call reload() after pointing the file system at another writable directory. Game thread
    // only.
    SettingsStore();

    // A missing key reads as the default (false, 0, 0.0 unless given). A key stored with another type is
    // converted (a number reads as a bool when non-zero, a float as an int truncated and clamped to int
    // range).
    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;

    // Change the store in memory only; flush() makes them persistent. A float beyond float range is
    // stored as the largest float of its sign; NaN is refused (logged, the key keeps its value).
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);

    // Writes the whole store atomically (temporary file in the same directory, fsync, rename). On failure the
    // file keeps its old contents and one line is logged (again only after a later flush succeeds). While
    // the file exists but could not be read, nothing is written (false) until a reload() reads it.
    [[nodiscard]] bool flush();

    std::vector<std::string> keys() const;  // sorted
    const std::map<std::string, Value>& snapshot() const { return values_; }

    // Forgets what is in memory and reads the file in the current writable directory, without blocking and
    // at most 1 MiB. A file that cannot be read (permission, I/O error) is left untouched and logged; the
    // store runs on defaults. One that is not a regular file, is too large, or is not a JSON object is
    // moved aside as "settings.json.corrupt", logged once and read as empty. A key holding something other
    // than a bool or a number is logged and skipped; the other keys are read.
    void reload();
    // Where the store lives: <writable directory>/settings.json.
    std::string filePath() const;

    static constexpr const char* kFileName = "settings.json";

private:
    void set(const std::string& key, Value value);

    std::map<std::string, Value> values_;
    std::string path_;  // the file the values were read from and are flushed to
    bool lastFlushFailed_ = false;
    bool unreadable_ = false;  // the file exists but could not be read: flushes must not replace it
};

}  // namespace petal
