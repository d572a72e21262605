// Image files being written off the frame thread, by full path, so that a load of such a path waits
// for the file to be complete instead of reading the old one or a half-written one.
#pragma once

#include <future>
#include <map>
#include <mutex>
#include <string>

namespace petal {

class PendingSaves {
public:
    static PendingSaves& getInstance();
    ~PendingSaves();

    // Starts job on a worker thread, registered under path until it has finished.
    void start(const std::string& path, std::function<bool()> job);
    // Blocks until no save of path is pending. Returns at once when there is none.
    void waitFor(const std::string& path);
    void waitAll();
    bool isPending(const std::string& path);

private:
    std::mutex mutex_;
    std::multimap<std::string, std::shared_future<bool>> saves_;
};

}  // namespace petal
