/*
 * Loads an emitter description from an XML property list, simulates its particles and submits them
 * as one batch of textured quads. create() builds the node and load() turns the file's text values
 * into base and variance fields. Once the node has entered a running scene, update() runs on the
 * scheduler: it emits first, then ages, moves and compacts the particle list, and draw() later
 * reads that list without changing it. Random variation comes from the system's own fixed-seed
 * generator, so the number and order of spread() calls decide how an effect looks.
 */
#include "engine/scene/particle_system.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/render/asset_path.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/engine.h"

namespace petal {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float radians(float degrees) {
    return degrees * kPi / 180;
}

// The top-level dictionary of an XML property list: key -> value text (<true/> is "1", <false/> "0").
using Dictionary = std::map<std::string, std::string>;

// Walks the keys of the outer dict and takes the element right after each as its value, whatever
// its type, so integer, real and string all end up as text. A repeated key keeps its last value,
// and a key with nothing after it ends the walk. An empty dictionary counts as failure.
bool parsePlist(const std::string& path, Dictionary& out) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return false;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return false;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const std::string type = value.name();
        if (type == "true")
            out[key.text().get()] = "1";
        else if (type == "false")
            out[key.text().get()] = "0";
        else
            out[key.text().get()] = value.text().get();
    }
    return !out.empty();
}

// strtof reads a leading number and ignores what follows, so "12px" gives 12. Text with no number
// at its start gives the fallback, and so does an infinite or NaN result, which keeps such values
// out of the simulation.
float number(const Dictionary& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    const float v = std::strtof(it->second.c_str(), &end);
    return end == it->second.c_str() || !std::isfinite(v) ? fallback : v;
}

// A GL blend factor: a small whole number (converting a negative or huge float to one is undefined).
uint32_t blendFactor(const Dictionary& d, const char* key, uint32_t fallback) {
    const float v = number(d, key, float(fallback));
    return v >= 0 && v <= 0xffff ? uint32_t(v) : fallback;
}

// Far beyond any real effect (the art pack's largest has 140): each particle costs a quad every frame.
constexpr float kMostParticles = 10000;

uint8_t byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

// Returns a usable node even when the file cannot be read. file_ is set before loading, so
// getFile() still names the file after a failure, and a maximum of 0 keeps resetSystem() from
// making the empty system active.
RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    RefPtr<ParticleSystem> system = createNode<ParticleSystem>();
    system->programState_ = system->engine().programs().standardState();
    system->file_ = plistFile;
    if (!system->load(plistFile)) {
        log("particle: cannot read \"%s\"", plistFile.c_str());
        system->maxParticles_ = 0;
        system->active_ = false;
    }
    return system;
}

bool ParticleSystem::load(const std::string& plistFile) {
    const std::string path = resolveAssetPath(plistFile);
    Dictionary d;
    if (path.empty() || !parsePlist(path, d)) return false;
    const float maxParticles = number(d, "maxParticles");
    // A missing count reads as 0 and is accepted: the system loads but never emits. The negated
    // comparison would also refuse NaN.
    if (!(maxParticles >= 0) || maxParticles > kMostParticles) return false;
    maxParticles_ = size_t(maxParticles);
    // update() calls emit() only while the list is shorter than maxParticles_, so push_back never
    // outgrows this reservation.
    particles_.reserve(maxParticles_);

    angle_ = number(d, "angle");
    angleVar_ = number(d, "angleVariance");
    duration_ = number(d, "duration", -1);
    life_ = number(d, "particleLifespan");
    lifeVar_ = number(d, "particleLifespanVariance");
    // Emits just fast enough to keep the system full: 140 particles living 2 seconds give 70 per
    // second. A rate of 0 is the signal for update() to fill the system in one go.
    emissionRate_ = life_ > 0 ? float(maxParticles_) / life_ : 0;
    mode_ = number(d, "emitterType") == 1 ? Mode::Radius : Mode::Gravity;
    sourcePositionVar_ = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    // A file that gives neither coordinate leaves the node's position alone; with just one of
    // them, the other becomes 0.
    if (d.count("sourcePositionx") || d.count("sourcePositiony"))
        setPosition(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    startSize_ = number(d, "startParticleSize");
    startSizeVar_ = number(d, "startParticleSizeVariance");
    endSize_ = number(d, "finishParticleSize");
    endSizeVar_ = number(d, "finishParticleSizeVariance");
    startSpin_ = number(d, "rotationStart");
    startSpinVar_ = number(d, "rotationStartVariance");
    endSpin_ = number(d, "rotationEnd");
    endSpinVar_ = number(d, "rotationEndVariance");
    auto color = [&](const std::string& prefix) {
        return Color{number(d, (prefix + "Red").c_str()), number(d, (prefix + "Green").c_str()),
                     number(d, (prefix + "Blue").c_str()), number(d, (prefix + "Alpha").c_str())};
    };
    startColor_ = color("startColor");
    startColorVar_ = color("startColorVariance");
    endColor_ = color("finishColor");
    endColorVar_ = color("finishColorVariance");
    gravity_ = {number(d, "gravityx"), number(d, "gravityy")};
    speed_ = number(d, "speed");
    speedVar_ = number(d, "speedVariance");
    radialAccel_ = number(d, "radialAcceleration");
    radialAccelVar_ = number(d, "radialAccelVariance");
    tangentialAccel_ = number(d, "tangentialAcceleration");
    tangentialAccelVar_ = number(d, "tangentialAccelVariance");
    // Radius mode runs from the outer radius to the inner one, which is why the maximum is the
    // start and the minimum the end.
    startRadius_ = number(d, "maxRadius");
    startRadiusVar_ = number(d, "maxRadiusVariance");
    endRadius_ = number(d, "minRadius");
    endRadiusVar_ = number(d, "minRadiusVariance");
    rotatePerSecond_ = number(d, "rotatePerSecond");
    rotatePerSecondVar_ = number(d, "rotatePerSecondVariance");
    blend_ = {blendFactor(d, "blendFuncSource", 1), blendFactor(d, "blendFuncDestination", 0x303)};

    // The texture sits beside the file, or on the search path.
    const std::string textureName = d.count("textureFileName") ? d["textureFileName"] : std::string();
    if (!textureName.empty()) {
        // Keeps the trailing slash: "fx/a.plist" gives "fx/". Without a slash, npos + 1 wraps to 0
        // and the directory is empty.
        const std::string dir = path.substr(0, path.find_last_of('/') + 1);
        const std::string beside = dir + textureName;
        texture_ = engine().textures().addImage(engine().files().isFileExist(beside) ? beside : textureName);
    }
    // Premultiplied textures under the standard blend need premultiplied colours; other blends take the
    // colours as they are.
    premultiplyColors_ = blend_ == BlendFunc::alphaPremultiplied();
    active_ = true;
    return true;
}

float ParticleSystem::spread() {
    // minstd_rand's words are 1 .. 2^31 - 2 in every standard library; the mapping to [-1, 1] is ours.
    const uint32_t word = uint32_t(random_()) - 1u;
    // The word runs from 0 to 2147483645. As floats, both the largest word and the divisor round
    // to 2^31, so the ends map to exactly -1 and 1.
    return float(word) * (2.0f / 2147483645.0f) - 1.0f;
}

// Leaves the random generator where it is, so a restart continues the sequence instead of
// replaying the first run.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = maxParticles_ > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Particles and timers are kept when the node leaves the scene, so entering again resumes the
// effect where it stopped.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Draws a new particle's start values and turns its end values into rates of change per second.
// Each spread() call advances the generator even when its variance is 0, so adding, removing or
// reordering calls changes every later particle.
void ParticleSystem::emit() {
    Particle p;
    p.life = std::max(0.0f, life_ + lifeVar_ * spread());
    p.position = {sourcePositionVar_.x * spread(), sourcePositionVar_.y * spread()};
    // Taken from the ancestors as they stand now, because the transform cached by the last visit
    // may predate a move made this frame.
    p.emitterOrigin = nodeToWorldTransform().apply(Vec2{0, 0});
    auto vary = [&](const Color& base, const Color& var) {
        return Color{std::clamp(base.r + var.r * spread(), 0.0f, 1.0f),
                     std::clamp(base.g + var.g * spread(), 0.0f, 1.0f),
                     std::clamp(base.b + var.b * spread(), 0.0f, 1.0f),
                     std::clamp(base.a + var.a * spread(), 0.0f, 1.0f)};
    };
    p.color = vary(startColor_, startColorVar_);
    const Color end = vary(endColor_, endColorVar_);
    // Turns a change over the whole life into one per second: size 10 shrinking to 0 over 2
    // seconds gives -5. A particle with no life gets 0 instead of a division by zero, and update()
    // removes it in the same step.
    const float inv = p.life > 0 ? 1 / p.life : 0;
    p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * spread());
    // -1 is Particle Designer's "finish size equal to start size".
    if (endSize_ != -1) p.deltaSize = (std::max(0.0f, endSize_ + endSizeVar_ * spread()) - p.size) * inv;
    p.rotation = startSpin_ + startSpinVar_ * spread();
    p.deltaRotation = (endSpin_ + endSpinVar_ * spread() - p.rotation) * inv;
    const float a = radians(angle_ + angleVar_ * spread());
    if (mode_ == Mode::Gravity) {
        const float s = speed_ + speedVar_ * spread();
        p.direction = Vec2{std::cos(a), std::sin(a)} * s;
        p.radialAccel = radialAccel_ + radialAccelVar_ * spread();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * spread();
    } else {
        p.radius = startRadius_ + startRadiusVar_ * spread();
        p.deltaRadius = (endRadius_ + endRadiusVar_ * spread() - p.radius) * inv;
        p.angle = a;
        // Holds radians per second despite the field's name, so update() can add it straight to
        // the angle.
        p.degreesPerSecond = radians(rotatePerSecond_ + rotatePerSecondVar_ * spread());
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        if (emissionRate_ > 0) {
            const float interval = 1 / emissionRate_;
            // Time is not saved up while the system is full, so freed places are refilled at the
            // normal rate and not in a burst.
            if (particles_.size() < maxParticles_) emitCounter_ += dt;
            // Time left over carries into the next frame. With an interval of 0.02 and 0.05
            // seconds on the counter, two particles come out and 0.01 remains.
            while (particles_.size() < maxParticles_ && emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
        } else {
            while (particles_.size() < maxParticles_)
                emit();  // no lifespan: all at once
        }
        elapsed_ += dt;
        // Checked after emission, so the update that passes the duration still emits. With a
        // duration of 1 and steps of 0.4, the third update is the last. -1 means endless.
        if (duration_ != -1 && duration_ < elapsed_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, which makes removal cheap but does not keep the
            // order. The index stays put so that the moved particle also gets its step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == Mode::Gravity) {
            Vec2 radial;
            // A particle exactly on the emitter has no outward direction, and dividing by its zero
            // length would give NaN.
            if (p.position.x != 0 || p.position.y != 0) radial = p.position / p.position.length();
            // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
            p.direction += (radial * p.radialAccel + tangential + gravity_) * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Replaces the position drawn in emit(), so the source variance has no effect in this
            // mode. The signs put angle 0 at radius 10 on (-10, 0).
            p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty() || !texture_) return;
    SpriteQuad* quads = renderer.addQuads(texture_.get(), programState_.get(), blend_, particles_.size());
    // A trimmed texture covers only its stored part of each particle's square (fractions from the top-left).
    const Size whole = texture_->contentSize();
    // For a 64-wide texture stored from 16 to 48 the fractions are 0.25 and 0.75, so a particle of
    // size 20 spans -5 to 5 instead of -10 to 10.
    const Rect stored = texture_->storedRect();
    const float fx0 = stored.minX() / whole.width, fx1 = stored.maxX() / whole.width;
    const float fy0 = stored.minY() / whole.height, fy1 = stored.maxY() / whole.height;
    // Free particles keep their emission origin; both kinds take the emitter's scale and rotation.
    AffineTransform linear = nodeToWorld;
    // Particle positions are offsets, and the translation is added separately through the chosen
    // origin; leaving it in would count it twice.
    linear.tx = linear.ty = 0;
    const Vec2 origin = nodeToWorld.apply(Vec2{0, 0});
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        // With no scale or rotation, a particle at offset (10, 0) from an emitter that moved from
        // (100, 50) to (200, 50) is drawn at (110, 50) when Free and at (210, 50) when Grouped.
        const Vec2 centre =
            (positionType_ == PositionType::Free ? p.emitterOrigin : origin) + linear.apply(p.position);
        const float half = p.size / 2;
        const float r = -radians(p.rotation);  // clockwise positive
        const float c = std::cos(r), s = std::sin(r);
        auto corner = [&](float x, float y) {
            return centre + linear.apply(Vec2{x * c - y * s, x * s + y * c});
        };
        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f);
        const float k = premultiplyColors_ ? alpha : 1;
        const Color4B color{byte(p.color.r * k), byte(p.color.g * k), byte(p.color.b * k), byte(alpha)};
        SpriteQuad& q = quads[i];
        const float x0 = -half + p.size * fx0, x1 = -half + p.size * fx1;
        // Fractions count down from the top while y grows upwards, so the larger fraction gives
        // the bottom edge.
        const float y0 = half - p.size * fy1, y1 = half - p.size * fy0;
        q.bl = {corner(x0, y0), color, 0, 1};
        q.br = {corner(x1, y0), color, 1, 1};
        q.tl = {corner(x0, y1), color, 0, 0};
        q.tr = {corner(x1, y1), color, 1, 0};
    }
}

}  // namespace petal
