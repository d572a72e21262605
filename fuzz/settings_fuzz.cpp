// The settings store reading "settings.json", every key read as each type and through the game's table of
// stored keys, then written and read again: what was kept must read back the same.
#include <cstdlib>

#include "engine/platform/file_system.h"
#include "engine/platform/settings_store.h"
#include "engine/runtime/engine.h"
#include "fuzz/fuzz_support.h"
#include "state/SettingsKeys.h"
#include "state/StoredSettings.h"

// The program's engine, for its whole run (the process ends with it).
[[maybe_unused]] petal::Engine* const programEngine = new petal::Engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    if (!petal::engine().files().setWritablePath(fuzz::scratchDir())) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    petal::SettingsStore* store = &petal::engine().settings();
    fuzz::writeInput(petal::SettingsStore::kFileName, data, size);
    store->reload();
    for (const std::string& key : store->keys()) {
        (void)store->getBool(key);
        (void)store->getInt(key);
        (void)store->getFloat(key);
    }
    for (const keys::Range& range : keys::kRanges) {
        if (range.type == keys::Type::Bool) (void)stored::readBool(range.key);
        if (range.type == keys::Type::Int) (void)stored::readInt(range.key);
        if (range.type == keys::Type::Float) (void)stored::readFloat(range.key);
    }
    const auto kept = store->snapshot();
    if (!store->flush()) return 0;
    store->reload();
    if (store->snapshot() != kept) std::abort();  // written, but reads back otherwise
    return 0;
}
