// Whole-file writes that a reader (or a crash) never sees half done: the data goes to a temporary file in
// the same directory, is synced, and is renamed over the target.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace petal {

// Returns false (and leaves the old file, if any, untouched and no temporary behind) when any step fails.
// Safe to call from any thread, also for different targets at once.
[[nodiscard]] bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);
[[nodiscard]] inline bool writeFileAtomically(const std::string& path, std::string_view data) {
    return writeFileAtomically(path, data.data(), data.size());
}

// Whether a file name is one writeFileAtomically gives its temporary: the target's name, ".tmp." and six
// letters or digits.
bool isAtomicTemporaryName(std::string_view fileName);
// Deletes the temporaries a writer killed mid-write left in dir (not in its subfolders), while no write
// runs; returns how many it deleted.
int removeStaleTemporaries(const std::string& dir);

}  // namespace petal
