// Particle files: Apple XML plists with the Particle Designer keys, written from particles.tsv.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct ParticleFile {
    std::string file;
    std::string text;  // the plist
    std::string texture;
};

// Reads particles.tsv (name, preset, overrides, description) and renders every plist.
[[nodiscard]] bool loadParticles(const std::string& path, std::vector<ParticleFile>& out, std::string& error);

}  // namespace assetgen
