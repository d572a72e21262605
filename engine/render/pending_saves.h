// Image files being written off the frame thread, by full path, so that a load of such a path waits
// for the file to be complete instead of reading the old one or a half-written one.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>

namespace petal {

class PendingSaves {
public:
    static PendingSaves& getInstance();
    ~PendingSaves();

    // Starts job on a worker thread, registered under path until it has finished. What it returns (true:
    // the file was written) is kept as the outcome of path's latest save.
    void start(const std::string& path, std::function<bool()> job);
    // Blocks until no save of path is pending; returns at once when there is none. False when the latest
    // save of path started in this process failed (the file holds what it held before, or is missing).
    bool waitFor(const std::string& path);
    void waitAll();
    bool isPending(const std::string& path);

private:
    struct Outcome {
        uint64_t ticket = 0;  // the order the save was started in
        bool written = true;
    };
    void record(const std::string& path, uint64_t ticket, bool written);

    std::mutex mutex_;
    std::multimap<std::string, std::shared_future<bool>> saves_;
    std::map<std::string, Outcome> outcomes_;
    uint64_t tickets_ = 0;
};

}  // namespace petal
