// The art manifest: any text expands to jobs or to one error naming its line.
#include <cstdlib>
#include <sstream>

#include "tools/assetgen/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<assetgen::Job> jobs;
    std::string error;
    if (!assetgen::parseManifest(in, "manifest.tsv", jobs, error) && error.empty()) std::abort();
    return 0;
}
