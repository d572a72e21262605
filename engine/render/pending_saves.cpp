/*
 * Runs image saves on worker threads (on the calling thread under Emscripten) and lets others wait
 * for them by path. start() takes a ticket, launches the job and keeps its future in saves_; the
 * job's result goes to outcomes_ through record(). waitFor() and unsavedImage() first wait out the
 * path's futures, then read its outcome. mutex_ guards both maps and the ticket counter, and is
 * not held while a job runs or is waited for.
 */
#include "engine/render/pending_saves.h"

#include <vector>

namespace petal {

// Workers hold `this` and call record() at their end, so the members must outlive them.
PendingSaves::~PendingSaves() {
    waitAll();
}

void PendingSaves::start(const std::string& path, std::function<bool()> job, std::function<Image()> unsaved) {
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken before the launch, so tickets follow the order of the start() calls and not the
        // order the workers happen to run in.
        ticket = ++tickets_;
    }
    auto run = [this, path, ticket, job = std::move(job), unsaved = std::move(unsaved)] {
        Outcome outcome{ticket, job(), nullptr};
        if (!outcome.written && unsaved) outcome.unsaved = std::make_shared<const Image>(unsaved());
        record(path, std::move(outcome));
    };
#ifdef __EMSCRIPTEN__
    // The page has no threads (they would need cross-origin isolation): the save runs here, and is done.
    run();
#else
    std::shared_future<void> done = std::async(std::launch::async, std::move(run)).share();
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

void PendingSaves::record(const std::string& path, Outcome outcome) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A path without an outcome gets ticket 0 here, and real tickets begin at 1, so a first result
    // is stored.
    Outcome& latest = outcomes_[path];
    // Two saves of one path may finish out of order: the one started last decides.
    if (outcome.ticket > latest.ticket) latest = std::move(outcome);
}

void PendingSaves::waitUntilDone(const std::string& path) {
    std::vector<std::shared_future<void>> waits;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto range = saves_.equal_range(path);
        // The copies must exist before the erase: letting go of the last reference to a std::async
        // future blocks until its thread ends, and that thread needs mutex_ in record().
        for (auto it = range.first; it != range.second; ++it)
            waits.push_back(it->second);
        saves_.erase(range.first, range.second);
    }
    for (auto& w : waits)
        w.wait();
}

bool PendingSaves::waitFor(const std::string& path) {
    waitUntilDone(path);
    std::lock_guard<std::mutex> lock(mutex_);
    const auto outcome = outcomes_.find(path);
    return outcome == outcomes_.end() || outcome->second.written;
}

std::shared_ptr<const Image> PendingSaves::unsavedImage(const std::string& path) {
    waitUntilDone(path);
    std::lock_guard<std::mutex> lock(mutex_);
    const auto outcome = outcomes_.find(path);
    return outcome == outcomes_.end() ? nullptr : outcome->second.unsaved;
}

void PendingSaves::waitAll() {
    std::multimap<std::string, std::shared_future<void>> all;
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
