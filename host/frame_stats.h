// What each scene of a run costs (--frame-stats FILE): one JSON line per visit of a scene, written when
// the next scene takes over and at the end of the run. Per drawn frame: draws, texture binds, stencil
// clears, the pixels filled in the window and in render targets, and the overdraw (window fill over the
// window's size); over the visit: the process's CPU time per frame (rasterizer threads included), the most
// bytes held in textures and framebuffers, the largest resident size, the process's peak so far and the
// frames a second on the wall clock.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace host {

class FrameStats {
public:
    // The renderer is not owned and outlives this object. Null when the file cannot be written.
    static std::unique_ptr<FrameStats> open(const std::string& path, const petal::Renderer& renderer);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // After each frame of the run.
    void afterFrame();

private:
    FrameStats(std::FILE* file, const petal::Renderer& renderer) : file_(file), renderer_(renderer) {}
    void startVisit(const std::string& scene);
    void writeVisit();

    std::FILE* file_;
    const petal::Renderer& renderer_;
    std::string scene_;
    bool visiting_ = false;
    unsigned long frames_ = 0, firstDrawn_ = 0;
    double firstCpu_ = 0, firstWall_ = 0, lastWall_ = 0;
    petal::RenderStats first_;
    double gpuBytesMax_ = 0, textureBytesMax_ = 0, framebufferBytesMax_ = 0, rssMax_ = 0;
};

}  // namespace host
