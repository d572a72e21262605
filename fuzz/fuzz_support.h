// What the fuzz targets share: a scratch directory of their own, the input written to a file there (the
// parsers that read files), and the engine's log lines silenced (a bad input is logged at every run).
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/base/log.h"

namespace fuzz {

// Made once per process, under $TMPDIR or /tmp; left behind (a few small files) when the run ends.
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("fuzz: cannot make a scratch directory");
            std::abort();
        }
        return pattern;
    }();
    return dir;
}

// Writes the input to `name` in the scratch directory and returns its path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchDir() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

inline void silenceLog() {
    petal::setLogSink([](const std::string&) {});
}

}  // namespace fuzz
