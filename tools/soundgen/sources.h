// Sound sources the recipes mix into a buffer, each starting at a frame and clipped at the buffer's end.
#pragma once

#include <vector>

#include "tools/soundgen/signal.h"

namespace soundgen {

// A pitch gliding from `from` to `to` Hz over half its length and dying away: a bubble bursting.
void addPop(std::vector<float>& out, std::size_t at, double from, double to, double length, float amp);

// A struck bell: inharmonic partials, the higher ones dying sooner; `bright` weighs them.
void addBell(std::vector<float>& out, std::size_t at, double hz, double decay, double bright, float amp);

// A short burst of band-limited noise around `hz`: a mechanical clack or snip.
void addClack(std::vector<float>& out, std::size_t at, double hz, double decay, float amp, Rng& rng);

}  // namespace soundgen
