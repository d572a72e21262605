#include "engine/render/pending_saves.h"

#include <vector>

namespace petal {

PendingSaves& PendingSaves::getInstance() {
    static PendingSaves instance;
    return instance;
}

PendingSaves::~PendingSaves() {
    waitAll();
}

void PendingSaves::start(const std::string& path, std::function<bool()> job) {
#ifdef __EMSCRIPTEN__
    // The page has no threads (they would need cross-origin isolation): the save runs here, and is done.
    (void)path;
    job();
#else
    std::shared_future<bool> done = std::async(std::launch::async, std::move(job)).share();
    std::lock_guard<std::mutex> lock(mutex_);
    // Drop the entries that have finished meanwhile.
    for (auto it = saves_.begin(); it != saves_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            it = saves_.erase(it);
        else
            ++it;
    }
    saves_.emplace(path, std::move(done));
#endif
}

void PendingSaves::waitFor(const std::string& path) {
    std::vector<std::shared_future<bool>> waits;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto range = saves_.equal_range(path);
        for (auto it = range.first; it != range.second; ++it)
            waits.push_back(it->second);
        saves_.erase(range.first, range.second);
    }
    for (auto& w : waits)
        w.wait();
}

void PendingSaves::waitAll() {
    std::multimap<std::string, std::shared_future<bool>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all.swap(saves_);
    }
    for (auto& entry : all)
        entry.second.wait();
}

bool PendingSaves::isPending(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto range = saves_.equal_range(path);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
    return false;
}

}  // namespace petal
