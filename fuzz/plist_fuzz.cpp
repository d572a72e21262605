// Particle files: a system made from the input, then run for two seconds of frames (the emission and
// motion arithmetic works on the file's numbers). Drawing is left out: it needs a GL context.
#include <cstdlib>

#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "fuzz/fuzz_support.h"

// The program's engine, for its whole run (the process ends with it).
[[maybe_unused]] petal::Engine* const programEngine = new petal::Engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    petal::engine().files().setSearchPaths({fuzz::scratchDir()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput("effect.plist", data, size);
    petal::RefPtr<petal::ParticleSystem> system = petal::ParticleSystem::create("effect.plist");
    for (int frame = 0; frame < 120; ++frame)
        system->update(1.0f / 60);
    system->stopSystem();
    system->update(1.0f / 60);
    system->resetSystem();
    system->update(1.0f / 60);
    return 0;
}
