/*
 * Resolves a sound name to an existing file and logs each missing name once per set.
 */
#include "engine/platform/audio_file.h"

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

namespace petal {

std::string findAudioFile(const std::string& file, std::set<std::string>& reported) {
    std::string full = engine().files().fullPathForFilename(file);
    // Absolute names come back from the lookup unchecked, hence the second test.
    if (full.empty() || !engine().files().isFileExist(full)) {
        if (reported.insert(file).second) log("audio: cannot find \"%s\"", file.c_str());
        return "";
    }
    return full;
}

}  // namespace petal
