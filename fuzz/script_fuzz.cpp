// The run-script reader: any text parses to commands or to one error naming its line.
#include <cstdlib>

#include "host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto commands = host::parseScript(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!commands && error.empty()) std::abort();  // refused without saying why
    return 0;
}
