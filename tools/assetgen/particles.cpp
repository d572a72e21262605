// Presets for the pack's effects and the plist writer. Every key a Particle Designer file carries is
// written, so a reader never has to guess a default.
#include "tools/assetgen/particles.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/assetgen/core.h"
#include "tools/assetgen/manifest.h"

namespace assetgen {
namespace {

using Keys = std::map<std::string, std::string>;

// Integer-valued keys; everything else but the texture name is a real.
bool isInteger(const std::string& k) {
    // Decides the plist tag in render. A new whole-number key must be added here, or it is written
    // as a real.
    return k == "maxParticles" || k == "emitterType" || k == "blendFuncSource" || k == "blendFuncDestination";
}

// Returns a fresh map on each call, which the caller is free to change. The values are kept as
// text and go into the plist exactly as written here. The keys also serve as the list of names an
// override may use, so a new key has to start here.
Keys base() {
    return {
        {"maxParticles", "60"},
        {"particleLifespan", "1"},
        {"particleLifespanVariance", "0.3"},
        {"duration", "-1"},
        {"emitterType", "0"},
        {"gravityx", "0"},
        {"gravityy", "0"},
        {"speed", "100"},
        {"speedVariance", "30"},
        {"angle", "90"},
        {"angleVariance", "30"},
        {"radialAcceleration", "0"},
        {"radialAccelVariance", "0"},
        {"tangentialAcceleration", "0"},
        {"tangentialAccelVariance", "0"},
        {"sourcePositionVariancex", "8"},
        {"sourcePositionVariancey", "8"},
        {"startParticleSize", "32"},
        {"startParticleSizeVariance", "10"},
        {"finishParticleSize", "8"},
        {"finishParticleSizeVariance", "4"},
        {"rotationStart", "0"},
        {"rotationStartVariance", "0"},
        {"rotationEnd", "0"},
        {"rotationEndVariance", "0"},
        {"startColorRed", "1"},
        {"startColorGreen", "1"},
        {"startColorBlue", "1"},
        {"startColorAlpha", "1"},
        {"startColorVarianceRed", "0"},
        {"startColorVarianceGreen", "0"},
        {"startColorVarianceBlue", "0"},
        {"startColorVarianceAlpha", "0"},
        {"finishColorRed", "1"},
        {"finishColorGreen", "1"},
        {"finishColorBlue", "1"},
        {"finishColorAlpha", "0"},
        {"finishColorVarianceRed", "0"},
        {"finishColorVarianceGreen", "0"},
        {"finishColorVarianceBlue", "0"},
        {"finishColorVarianceAlpha", "0"},
        {"maxRadius", "100"},
        {"maxRadiusVariance", "0"},
        {"minRadius", "0"},
        {"minRadiusVariance", "0"},
        {"rotatePerSecond", "0"},
        {"rotatePerSecondVariance", "0"},
        {"textureFileName", "Fx_Sparkle.png"},
        // Textures are premultiplied in memory: (one, one minus source alpha) is the normal blend.
        {"blendFuncSource", "1"},
        {"blendFuncDestination", "771"},
    };
}

// Each preset lists only what differs from base. Its keys must be spelled as they are there,
// because merging would quietly add a misspelt one as a new entry instead of changing the intended
// value.
const std::map<std::string, Keys>& presets() {
    // Built once, on the first call, and shared from then on. Callers get a const reference to
    // this one map, so an iterator from find can be compared with end from a second call and stays
    // valid.
    static const std::map<std::string, Keys> p = {
        // A short burst of twinkles all around the emitter.
        {"burst",
         {{"duration", "0.35"},
          {"maxParticles", "45"},
          {"particleLifespan", "0.9"},
          {"speed", "170"},
          {"speedVariance", "60"},
          {"angleVariance", "180"},
          {"gravityy", "-60"},
          {"startParticleSize", "38"},
          {"finishParticleSize", "6"},
          {"rotationEnd", "180"},
          {"rotationEndVariance", "90"},
          {"blendFuncDestination", "1"},
          {"startColorVarianceRed", "0.1"},
          {"startColorVarianceGreen", "0.15"}}},
        // Twinkles that keep coming while the system runs.
        {"twinkle",
         {{"maxParticles", "30"},
          {"particleLifespan", "1.2"},
          {"speed", "30"},
          {"angleVariance", "180"},
          {"sourcePositionVariancex", "40"},
          {"sourcePositionVariancey", "40"},
          {"startParticleSize", "30"},
          {"finishParticleSize", "4"},
          {"rotationEnd", "120"},
          {"blendFuncDestination", "1"}}},
        // Soft bubbles drifting upwards.
        {"bubbles",
         {{"maxParticles", "25"},
          {"particleLifespan", "3"},
          {"particleLifespanVariance", "1"},
          {"speed", "45"},
          {"speedVariance", "20"},
          {"angleVariance", "35"},
          {"gravityy", "15"},
          {"sourcePositionVariancex", "200"},
          {"startParticleSize", "34"},
          {"startParticleSizeVariance", "16"},
          {"finishParticleSize", "44"},
          {"textureFileName", "Fx_Bubble.png"},
          {"startColorAlpha", "0.9"}}},
        // Falling water drops from a shower head.
        {"water",
         {{"maxParticles", "140"},
          {"particleLifespan", "0.55"},
          {"particleLifespanVariance", "0.1"},
          {"speed", "380"},
          {"speedVariance", "60"},
          {"angle", "245"},
          {"angleVariance", "12"},
          {"gravityy", "-700"},
          {"sourcePositionVariancex", "14"},
          {"sourcePositionVariancey", "4"},
          {"startParticleSize", "18"},
          {"finishParticleSize", "14"},
          {"textureFileName", "Fx_Drop.png"},
          {"startColorRed", "0.72"},
          {"startColorGreen", "0.9"},
          {"startColorBlue", "1"},
          {"finishColorRed", "0.72"},
          {"finishColorGreen", "0.9"},
          {"finishColorBlue", "1"},
          {"finishColorAlpha", "0.3"}}},
        // Slow clouds that grow and fade.
        {"steam",
         {{"maxParticles", "30"},
          {"particleLifespan", "2"},
          {"speed", "40"},
          {"angleVariance", "20"},
          {"sourcePositionVariancex", "60"},
          {"startParticleSize", "50"},
          {"finishParticleSize", "140"},
          {"textureFileName", "Fx_Cloud.png"},
          {"startColorAlpha", "0.45"},
          {"rotationEndVariance", "60"}}},
        // A fine cone of mist.
        {"spray",
         {{"maxParticles", "90"},
          {"particleLifespan", "0.45"},
          {"speed", "300"},
          {"speedVariance", "70"},
          {"angle", "150"},
          {"angleVariance", "14"},
          {"startParticleSize", "14"},
          {"finishParticleSize", "40"},
          {"textureFileName", "Fx_Dot.png"},
          {"startColorAlpha", "0.8"}}},
        // Warm air puffs blowing sideways.
        {"air",
         {{"maxParticles", "50"},
          {"particleLifespan", "0.6"},
          {"speed", "260"},
          {"speedVariance", "50"},
          {"angle", "190"},
          {"angleVariance", "10"},
          {"startParticleSize", "24"},
          {"finishParticleSize", "70"},
          {"textureFileName", "Fx_Cloud.png"},
          {"startColorRed", "1"},
          {"startColorGreen", "0.93"},
          {"startColorBlue", "0.85"},
          {"startColorAlpha", "0.55"}}},
        // Petals opening out in a ring (radius emitter: from maxRadius at birth to minRadius at death).
        {"bloom",
         {{"duration", "0.6"},
          {"emitterType", "1"},
          {"maxParticles", "40"},
          {"particleLifespan", "1.4"},
          {"maxRadius", "10"},
          {"minRadius", "150"},
          {"minRadiusVariance", "30"},
          {"rotatePerSecond", "90"},
          {"rotatePerSecondVariance", "30"},
          {"angleVariance", "180"},
          {"startParticleSize", "34"},
          {"finishParticleSize", "20"},
          {"rotationEnd", "270"},
          {"textureFileName", "Fx_Petal.png"}}},
        // Things falling from the top edge over the whole width.
        {"fall",
         {{"maxParticles", "70"},
          {"particleLifespan", "6"},
          {"particleLifespanVariance", "1.5"},
          {"speed", "120"},
          {"speedVariance", "40"},
          {"angle", "270"},
          {"angleVariance", "15"},
          {"gravityy", "-20"},
          {"sourcePositionVariancex", "340"},
          {"sourcePositionVariancey", "10"},
          {"startParticleSize", "34"},
          {"startParticleSizeVariance", "14"},
          {"finishParticleSize", "30"},
          {"rotationEnd", "360"},
          {"rotationEndVariance", "180"},
          {"finishColorAlpha", "0.6"}}},
        // Things rising from the bottom edge over the whole width.
        {"rise",
         {{"maxParticles", "50"},
          {"particleLifespan", "7"},
          {"particleLifespanVariance", "2"},
          {"speed", "140"},
          {"speedVariance", "40"},
          {"angle", "90"},
          {"angleVariance", "12"},
          {"sourcePositionVariancex", "340"},
          {"sourcePositionVariancey", "10"},
          {"startParticleSize", "44"},
          {"startParticleSizeVariance", "16"},
          {"finishParticleSize", "40"},
          {"finishColorAlpha", "0.5"}}},
    };
    return p;
}

// Turns a complete key map into the text of one plist. It fills in nothing itself, so the
// defaults, preset, overrides and configName must all be merged before the call.
std::string render(const Keys& k) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    // The map is sorted by key, so the same settings give the same text whatever order they were
    // set in.
    for (const auto& [key, value] : k) {
        o << "\t<key>" << key << "</key>\n";
        // These two are names and need a string tag; without this case they would fall through to
        // the real branch.
        if (key == "textureFileName" || key == "configName")
            o << "\t<string>" << value << "</string>\n";
        else if (isInteger(key))
            o << "\t<integer>" << value << "</integer>\n";
        else
            o << "\t<real>" << value << "</real>\n";
    }
    o << "</dict>\n</plist>\n";
    return o.str();
}

}  // namespace

// Builds the text of each particle file in memory and writes nothing to disk. Settings are
// layered, with the later layer winning: base, then the preset, then the line's overrides, then a
// hue for ranged lines. For example, maxParticles is 60 in base and 30 in twinkle, and an override
// "maxParticles=20" makes it 20. Repeated file names are not looked for here; the caller does
// that.
bool loadParticles(const std::string& path, std::vector<ParticleFile>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string c;
        // Empty columns vanish here as in the manifest, so a line without overrides still needs
        // some text in the fourth column.
        while (std::getline(ss, c, '\t'))
            if (!c.empty()) cols.push_back(c);
        auto where = path + ":" + std::to_string(lineNo) + ": ";
        if (cols.size() < 4) {
            error = where + "expected name, range, preset, overrides[, description]";
            return false;
        }
        // The name must match a preset exactly, including case.
        auto preset = presets().find(cols[2]);
        if (preset == presets().end()) {
            error = where + "unknown preset '" + cols[2] + "'";
            return false;
        }
        std::vector<int> range;
        // A range here is a single list: "1-3,7" makes four files. The two-part form with a slash,
        // as used in the manifest, is refused because stoi fails or the text is not a plain range.
        if (!parseRange(cols[1], range)) {
            error = where + "bad range '" + cols[1] + "'";
            return false;
        }
        for (int i : range) {
            // Started again for each index, so that the name and hue set for one file cannot carry
            // over to the next.
            Keys k = base();
            for (const auto& [key, value] : preset->second)
                k[key] = value;
            // The column is read in two ways: the parsed form supplies the number lists and the
            // test for color, while the loop below walks the raw text so that every key can be
            // checked by name.
            Params over = Params::parse(cols[3]);
            std::stringstream os(cols[3]);
            std::string item;
            // Items apply from left to right, so a later one wins: "color=1,0,0;startColorRed=0.5"
            // ends with a red of 0.5.
            while (std::getline(os, item, ';')) {
                auto eq = item.find('=');
                // An item without "=" is passed over, which lets a bare "-" stand for no
                // overrides.
                if (eq == std::string::npos) continue;
                std::string key = item.substr(0, eq), value = item.substr(eq + 1);
                if (key == "color" || key == "finish") {  // r,g,b shorthand
                    auto rgb = over.nums(key);
                    // The shorthand sets three keys at once: color fills the birth colour and
                    // finish the colour at death. Alpha is not touched and keeps its value from
                    // base, the preset or its own override.
                    std::string pre = key == "color" ? "startColor" : "finishColor";
                    // With fewer than three numbers the shorthand changes nothing; a fourth or
                    // later number is not used.
                    if (rgb.size() < 3) continue;
                    k[pre + "Red"] = std::to_string(rgb[0]);
                    k[pre + "Green"] = std::to_string(rgb[1]);
                    k[pre + "Blue"] = std::to_string(rgb[2]);
                    continue;
                }
                // Without this test a misspelt key would be added to the map and written to the
                // file. The match is exact, so a space before the key makes it unknown. configName
                // is refused too, since it joins the map only after this loop.
                if (!k.count(key)) {
                    error = where + "unknown key '" + key + "'";
                    return false;
                }
                // The text is stored without checking that it is a number, so it reaches the plist
                // as typed.
                k[key] = value;
            }
            // Only one index exists here, so a second %d in the pattern would become 0.
            std::string name = formatName(cols[0], i, 0);
            // Cuts the name at its last dot: "Fx_%d.plist" with index 3 gives "Fx_3". With no dot,
            // rfind returns npos and the whole name is kept.
            k["configName"] = name.substr(0, name.rfind('.'));
            // Variants of one pattern get a hue of their own unless the line gives colours.
            if (cols[1] != "-" && !over.has("color")) {
                // The hue depends on the index alone, so a given index keeps its colour when the
                // range around it changes. It is set after the overrides and replaces the red,
                // green and blue at birth; the finish colour stays as it was.
                RGB c = pal::party(i);
                k["startColorRed"] = std::to_string(c.r);
                k["startColorGreen"] = std::to_string(c.g);
                k["startColorBlue"] = std::to_string(c.b);
            }
            // The text is rendered last, when name and colours are settled. The texture name is
            // handed over beside it so that the caller can check it against the manifest without
            // reading the plist back.
            out.push_back({name, render(k), k["textureFileName"]});
        }
    }
    return true;
}

}  // namespace assetgen
