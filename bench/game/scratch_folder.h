// A benchmark's scratch folder: fresh for each run of the benchmark, named after it and the process.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace velmora_bench {

inline std::filesystem::path freshScratchFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace velmora_bench
