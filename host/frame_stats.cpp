/*
 * Measures each visit of a scene as the difference between running counters at its start and end.
 * afterFrame drives it: a new scene name writes the finished visit, takes fresh baselines and then
 * counts the frame, while memory peaks are gathered frame by frame. The destructor writes the last
 * visit, so the renderer and the engine must still exist at that point.
 */
#include "host/frame_stats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/render/gpu_memory.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "host/state_dump.h"

namespace host {

namespace {
constexpr double kMiB = 1024.0 * 1024.0;

// User plus system time of the whole process, summed over its threads, so it can grow faster than
// the wall clock.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The second field of statm counts resident pages, hence the page size. If the file cannot be read
// the result is 0.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0;  // kilobytes on Linux
}
}  // namespace

std::unique_ptr<FrameStats> FrameStats::open(const std::string& path, const petal::Renderer& renderer) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return nullptr;
    return std::unique_ptr<FrameStats>(new FrameStats(file, renderer));
}

FrameStats::~FrameStats() {
    if (visiting_) writeVisit();
    std::fclose(file_);
}

void FrameStats::startVisit(const std::string& scene) {
    scene_ = scene;
    visiting_ = true;
    frames_ = 0;
    firstDrawn_ = petal::engine().director().getDrawnFrameCount();
    firstCpu_ = processCpuSeconds();
    firstWall_ = wallSeconds();
    first_ = renderer_.stats();
    gpuBytesMax_ = textureBytesMax_ = framebufferBytesMax_ = rssMax_ = 0;
}

void FrameStats::afterFrame() {
    const std::string scene = sceneLayerClass(petal::engine().director().getRunningScene());
    // Two scenes in a row with the same name count as one visit. The old visit is written first,
    // since startVisit overwrites its baselines.
    if (!visiting_ || scene != scene_) {
        if (visiting_) writeVisit();
        startVisit(scene);
    }
    ++frames_;
    lastWall_ = wallSeconds();
    gpuBytesMax_ = std::max(gpuBytesMax_, double(petal::GpuMemory::totalBytes()));
    textureBytesMax_ = std::max(textureBytesMax_, double(petal::GpuMemory::textureBytes()));
    framebufferBytesMax_ = std::max(framebufferBytesMax_, double(petal::GpuMemory::framebufferBytes()));
    // Reads /proc only on frames 1, 11, 21 and so on, to keep the measuring cheap; writeVisit
    // takes one more sample at the end.
    if (frames_ % 10 == 1) rssMax_ = std::max(rssMax_, residentBytes());
}

void FrameStats::writeVisit() {
    const petal::RenderStats& now = renderer_.stats();
    const unsigned long drawn = petal::engine().director().getDrawnFrameCount() - firstDrawn_;
    // A visit without a drawn frame reports 0 for the rates instead of dividing by zero.
    const double perDrawn = drawn > 0 ? 1.0 / double(drawn) : 0;
    const double windowPixels =
        double(renderer_.context().framebufferWidth()) * double(renderer_.context().framebufferHeight());
    // Window pixels filled per drawn frame: 1,843,200 in a window of 1280 by 720 is an overdraw of
    // 2.
    const double fill = (now.windowPixels - first_.windowPixels) * perDrawn;
    rssMax_ = std::max(rssMax_, residentBytes());
    // The wall clock starts after the first counted frame, so n frames span n - 1 intervals: 61
    // frames in one second give 60. A visit of one frame gives 0.
    std::fprintf(
        file_,
        "{\"scene\": \"%s\", \"frames\": %lu, \"drawnFrames\": %lu, \"cpuMsPerFrame\": %.3f, "
        "\"draws\": %.1f, \"binds\": %.1f, \"stencilClears\": %.1f, \"fillMpx\": %.3f, "
        "\"overdraw\": %.2f, \"targetMpx\": %.3f, \"gpuMB\": %.1f, \"textureMB\": %.1f, "
        "\"framebufferMB\": %.1f, \"rssMiB\": %.1f, \"peakRssMiB\": %.1f, \"framesPerSecond\": %.1f}\n",
        scene_.c_str(), frames_, drawn,
        frames_ > 0 ? (processCpuSeconds() - firstCpu_) * 1000.0 / double(frames_) : 0.0,
        double(now.draws - first_.draws) * perDrawn,
        double(now.textureBinds - first_.textureBinds) * perDrawn,
        double(now.stencilClears - first_.stencilClears) * perDrawn, fill / 1e6,
        windowPixels > 0 ? fill / windowPixels : 0.0,
        (now.targetPixels - first_.targetPixels) * perDrawn / 1e6, gpuBytesMax_ / 1e6, textureBytesMax_ / 1e6,
        framebufferBytesMax_ / 1e6, rssMax_ / kMiB, peakResidentBytes() / kMiB,
        lastWall_ > firstWall_ ? double(frames_ - 1) / (lastWall_ - firstWall_) : 0.0);
    // Pushes the line out at once, so finished visits survive a run that ends abruptly.
    std::fflush(file_);
}

}  // namespace host
