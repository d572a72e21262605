/*
 * Maps the recipe names used in the manifest to their functions and the kind each produces; main
 * checks an entry against this table before make() calls the function.
 */
#include "tools/soundgen/recipes.h"

namespace soundgen {

const std::map<std::string, Recipe>& recipes() {
    // Built once on first use and constant afterwards, so worker threads can read it without a
    // lock.
    static const std::map<std::string, Recipe> kRecipes = {
        {"click", {Kind::effect, click}},     {"pop", {Kind::effect, pop}},
        {"bubbles", {Kind::effect, bubbles}}, {"chime", {Kind::effect, chime}},
        {"whoosh", {Kind::effect, whoosh}},   {"popup", {Kind::effect, popup}},
        {"shutter", {Kind::effect, shutter}}, {"scissors", {Kind::effect, scissors}},
        {"spray", {Kind::effect, spray}},     {"smear", {Kind::effect, smear}},
        {"shower", {Kind::loop, shower}},     {"hum", {Kind::loop, hum}},
        {"steam", {Kind::loop, steam}},       {"speech", {Kind::voice, speech}},
        {"tune", {Kind::music, tune}},
    };
    return kRecipes;
}

}  // namespace soundgen
