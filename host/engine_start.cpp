/*
 * Joins an engine to its renderer and lends the platform its clock.
 */
#include "host/engine_start.h"

#include "engine/platform/platform_clock.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"

namespace host {

void attachRenderer(petal::Engine& engine, petal::Renderer& renderer, petal::Size frame,
                    bool drawEveryFrame) {
    petal::Director& director = engine.director();
    director.setFrameSize(frame);
    director.setRenderer(&renderer);
    director.setDrawEveryFrame(drawEveryFrame);
    // Holds a reference and asks the engine at each reading, so the engine must outlive the
    // clock's use.
    petal::setPlatformClock([&engine] { return engine.director().getTotalTime(); });
}

}  // namespace host
