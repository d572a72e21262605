// Image files being written off the frame thread, by full path, so that a load of such a path waits
// for the file to be complete instead of reading the old one or a half-written one. A save that failed is
// remembered with the image it could not write, so this run can still show what was saved.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/image.h"

namespace petal {

class PendingSaves {
public:
    PendingSaves() = default;
    ~PendingSaves();

    // Starts job on a worker thread, registered under path until it has finished. What it returns (true:
    // the file was written) is the outcome of path's latest save; when it fails, `unsaved` (if given) makes
    // the image it could not write, on the worker, and that image is kept until a later save of path.
    void start(const std::string& path, std::function<bool()> job, std::function<Image()> unsaved = {});
    // Blocks until no save of path is pending; returns at once when there is none. False when the latest
    // save of path started in this process failed (the file holds what it held before, or is missing).
    bool waitFor(const std::string& path);
    // waitFor, then the image the latest save of path could not write; null when it was written (or none
    // was made, or the failed job kept no image).
    std::shared_ptr<const Image> unsavedImage(const std::string& path);
    void waitAll();
    bool isPending(const std::string& path);

private:
    struct Outcome {
        uint64_t ticket = 0;  // the order the save was started in
        bool written = true;
        std::shared_ptr<const Image> unsaved;
    };
    void record(const std::string& path, Outcome outcome);
    void waitUntilDone(const std::string& path);

    std::mutex mutex_;
    std::multimap<std::string, std::shared_future<void>> saves_;
    std::map<std::string, Outcome> outcomes_;
    uint64_t tickets_ = 0;
};

}  // namespace petal
