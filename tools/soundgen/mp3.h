// MP3 encoding with LAME: constant bit rate, 44.1 kHz, with the Info tag that tells decoders the encoder's
// delay and padding (so loops decode to exactly their samples).
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/signal.h"

namespace soundgen {

// The whole file's bytes, or empty (and `error` set) when LAME refuses.
std::vector<unsigned char> encodeMp3(const Sound& sound, std::string& error);

}  // namespace soundgen
