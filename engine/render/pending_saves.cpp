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
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ticket = ++tickets_;
    }
    std::shared_future<bool> done =
        std::async(std::launch::async, [this, path, ticket, job = std::move(job)] {
            const bool written = job();
            record(path, ticket, written);
            return written;
        }).share();
    std::lock_guard<std::mutex> lock(mutex_);
    // Drop the entries that have finished meanwhile.
    for (auto it = saves_.begin(); it != saves_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            it = saves_.erase(it);
        else
            ++it;
    }
    saves_.emplace(path, std::move(done));
}

void PendingSaves::record(const std::string& path, uint64_t ticket, bool written) {
    std::lock_guard<std::mutex> lock(mutex_);
    Outcome& outcome = outcomes_[path];
    // Two saves of one path may finish out of order: the one started last decides.
    if (ticket > outcome.ticket) outcome = {ticket, written};
}

bool PendingSaves::waitFor(const std::string& path) {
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
    std::lock_guard<std::mutex> lock(mutex_);
    const auto outcome = outcomes_.find(path);
    return outcome == outcomes_.end() || outcome->second.written;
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
