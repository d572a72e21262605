// The recipes: each makes one sound from its manifest parameters. effects.cpp holds the short effects,
// loops.cpp the seamless loops, speech.cpp the spoken voices and tune.cpp the background music.
#pragma once

#include <map>
#include <string>

#include "tools/soundgen/manifest.h"
#include "tools/soundgen/signal.h"

namespace soundgen {

using RecipeFn = Sound (*)(const Params&, Rng&);

struct Recipe {
    Kind kind;  // the kind of sound it makes; a manifest line must agree
    RecipeFn make;
};

const std::map<std::string, Recipe>& recipes();

Sound click(const Params& p, Rng& rng);
Sound pop(const Params& p, Rng& rng);
Sound bubbles(const Params& p, Rng& rng);
Sound chime(const Params& p, Rng& rng);
Sound whoosh(const Params& p, Rng& rng);
Sound popup(const Params& p, Rng& rng);
Sound shutter(const Params& p, Rng& rng);
Sound scissors(const Params& p, Rng& rng);
Sound spray(const Params& p, Rng& rng);
Sound smear(const Params& p, Rng& rng);

Sound shower(const Params& p, Rng& rng);
Sound hum(const Params& p, Rng& rng);
Sound steam(const Params& p, Rng& rng);

Sound speech(const Params& p, Rng& rng);
Sound tune(const Params& p, Rng& rng);

}  // namespace soundgen
