/*
 * Keeps settings in memory and moves them to and from a JSON file as a whole. reload() reads the
 * file within a size limit, parses it into values_ and decides what becomes of a bad one. The
 * setters change only values_, and flush() writes the whole map to path_, which is fixed at the
 * last reload. Pointing the file system at another directory therefore changes neither the values
 * nor the flush target until reload() runs again.
 */
#include "engine/platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

namespace petal {

namespace {
// A float read as an int is clamped first: converting one beyond int range is undefined.
template <typename T>
T convert(const SettingsStore::Value& v) {
    return std::visit(
        [](auto x) {
            if constexpr (std::is_same_v<T, int> && std::is_same_v<decltype(x), float>) {
                // NaN passes through std::clamp unchanged, so it needs its own exit before the
                // cast.
                if (std::isnan(x)) return 0;
                // Clamped as double because a float cannot hold INT_MAX exactly. 3e9 becomes
                // 2147483647 and -2.7 becomes -2.
                return static_cast<int>(std::clamp(double(x), double(INT_MIN), double(INT_MAX)));
            } else {
                return static_cast<T>(x);
            }
        },
        v);
}

// Settings are a few hundred bytes; anything far larger is not a settings file.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// The kinds of failure matter to reload(): an unreadable file stays where it is and blocks
// flushes, a corrupt one is moved aside.
enum class ReadResult { ok, missing, unreadable, corrupt };

// Reads the whole file without ever blocking on it (a FIFO, a device) or reading without bound. `why`
// says what is wrong when the result is not ok.
ReadResult readBounded(const std::string& path, std::string& text, std::string& why) {
    // O_NONBLOCK lets the open of a FIFO return without waiting for a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Kept because the lstat and stat calls below can overwrite errno.
        const int error = errno;
        struct stat st;
        // open also gives ENOENT for a symbolic link whose target is gone. lstat still finds the
        // link itself, so that case is not "missing" and ends as unreadable.
        if (error == ENOENT && ::lstat(path.c_str(), &st) != 0) return ReadResult::missing;
        // Some file types, such as a socket, cannot be opened at all; they are treated like other
        // things that are not regular files.
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            why = "not a regular file";
            return ReadResult::corrupt;
        }
        why = std::strerror(error);
        return ReadResult::unreadable;
    }
    struct stat st;
    ReadResult result = ReadResult::ok;
    // Asks about the open descriptor, so the checks apply to the very file that is read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        result = ReadResult::unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        result = ReadResult::corrupt;
    } else if (std::size_t(st.st_size) > kMaxFileBytes) {
        why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        result = ReadResult::corrupt;
    }
    char buf[4096];
    while (result == ReadResult::ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            result = ReadResult::unreadable;
        } else if (text.size() + std::size_t(n) > kMaxFileBytes) {  // it grew while being read
            why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
            result = ReadResult::corrupt;
        } else {
            text.append(buf, std::size_t(n));
        }
    }
    ::close(fd);
    return result;
}

// Floats beyond float range (1e39) clamp to the largest float: the text form cannot hold infinity, so the
// store keeps only values it can write and read back.
float finiteFloat(double v) {
    return static_cast<float>(std::clamp(v, double(-FLT_MAX), double(FLT_MAX)));
}

// A JSON object of bools and numbers. A key holding anything else is skipped (logged), the rest kept.
bool parse(const std::string& text, const std::string& path, std::map<std::string, SettingsStore::Value>& out,
           std::string& why) {
    // With exceptions off, bad input comes back as a discarded value, tested next.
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
        } else if (v.is_number_unsigned()) {
            // Must be tested before the signed case, because is_number_integer is true for
            // unsigned values too and a huge one would not fit int64_t. 5000000000 is stored as
            // 2147483647.
            out[key] = static_cast<int>(std::min<uint64_t>(v.get<uint64_t>(), INT_MAX));
        } else if (v.is_number_integer()) {
            out[key] = static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), INT_MIN, INT_MAX));
        } else if (v.is_number_float()) {
            out[key] = finiteFloat(v.get<double>());
        } else {
            log("settings: \"%s\" in \"%s\" is not a bool or a number; ignored", key.c_str(), path.c_str());
        }
    }
    return true;
}
}  // namespace

SettingsStore::SettingsStore() {
    reload();
}

std::string SettingsStore::filePath() const {
    return engine().files().getWritablePath() + "/" + kFileName;
}

void SettingsStore::reload() {
    // All state is reset before reading, so each early return below leaves an empty store with
    // only the flags it sets itself.
    values_.clear();
    lastFlushFailed_ = false;
    unreadable_ = false;
    path_ = filePath();

    std::string text, why;
    switch (readBounded(path_, text, why)) {
        case ReadResult::missing:
            return;  // no file yet: an empty store
        case ReadResult::unreadable:
            // The file may hold a child's settings: never replace what could not be read.
            unreadable_ = true;
            log("settings: cannot read \"%s\" (%s); running on defaults and leaving it untouched",
                path_.c_str(), why.c_str());
            return;
        case ReadResult::ok:
            // A failed parse has added nothing to values_ and has set why, so it can share the
            // path for corrupt files below.
            if (parse(text, path_, values_, why)) return;
            break;
        case ReadResult::corrupt:
            break;
    }
    const std::string aside = path_ + ".corrupt";
    // rename replaces an earlier ".corrupt" file, so only the latest bad one is kept.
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
    // The type is replaced along with the value: a key held as a bool becomes an int after setInt.
    values_[key] = value;
}
void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, value);
}
void SettingsStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void SettingsStore::setFloat(const std::string& key, float value) {
    // JSON has no NaN, so it could not be written and read back.
    if (std::isnan(value)) {
        log("settings: \"%s\" cannot hold NaN; kept as it was", key.c_str());
        return;
    }
    set(key, finiteFloat(value));
}

bool SettingsStore::flush() {
    if (unreadable_) {
        // reload() clears lastFlushFailed_, so a file that is still unreadable after it is
        // reported once more.
        if (!lastFlushFailed_) log("settings: not writing \"%s\": it could not be read", path_.c_str());
        lastFlushFailed_ = true;
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        // The value keeps its type in the file: a bool is written as true or false, and the float
        // 3 as 3.0, which reads back as a float. A structured binding cannot be captured by plain
        // name in C++17, hence the named capture of key.
        std::visit([&doc, &key = key](auto x) { doc[key] = x; }, v);
    }
    // The replace handler swaps invalid UTF-8 in a key for a replacement character; the default
    // handler would throw.
    const bool ok =
        writeFileAtomically(path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    if (!ok && !lastFlushFailed_) log("settings: cannot write \"%s\"", path_.c_str());
    // Remembers the outcome, so a run of failed flushes logs one line and a success re-arms the
    // message.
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
