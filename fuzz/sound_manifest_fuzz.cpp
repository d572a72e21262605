// The sound manifest: any text gives entries or one error naming its line; the parameters of an entry read
// as numbers or throw, as the recipes expect.
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tools/soundgen/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<soundgen::Entry> entries;
    std::string error;
    if (!soundgen::parseManifest(in, "manifest.tsv", entries, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const soundgen::Entry& e : entries) {
        try {
            (void)e.params.number("gain", 0);
            (void)e.params.list("notes");
        } catch (const std::invalid_argument&) {
        } catch (const std::out_of_range&) {
        }
    }
    return 0;
}
