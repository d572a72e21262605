// Particles from a Particle Designer ".plist" file (gravity or radius mode), drawn as one batch of quads.
// A missing or broken file gives an empty system and one log line.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/render/blend_func.h"
#include "engine/render/program_state.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace petal {

class ParticleSystem : public Node {
public:
    // Free: particles stay where they were emitted in the world when the emitter moves.
    // Grouped: they move with the emitter.
    enum class PositionType { Free, Grouped };
    enum class Mode { Gravity = 0, Radius = 1 };

    static RefPtr<ParticleSystem> create(const std::string& plistFile);

    // Restarts emission (a burst again) and drops the particles alive.
    void resetSystem();
    // Stops emitting; the particles alive finish their lives.
    void stopSystem();
    // Emitting (an endless system stays active until stopped).
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    size_t getTotalParticles() const { return maxParticles_; }
    // The file it was made from (for the state dump).
    const std::string& getFile() const { return file_; }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    Texture2D* getTexture() const { return texture_.get(); }
    Mode getMode() const { return mode_; }
    float getEmissionRate() const { return emissionRate_; }
    float getDuration() const { return duration_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;
    void onExit() override;

private:
    struct Color {
        float r = 0, g = 0, b = 0, a = 0;
    };
    struct Particle {
        Vec2 position;  // relative to the emitter's origin at emission (Free) or to the emitter (Grouped)
        Vec2 emitterOrigin;  // world position of the emitter when it was emitted (Free)
        Color color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float life = 0;
        // gravity mode
        Vec2 direction;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    bool load(const std::string& plistFile);
    void emit();
    float spread();  // uniform in [-1, 1]

    std::string file_;
    std::vector<Particle> particles_;
    size_t maxParticles_ = 0;
    bool active_ = false;
    float elapsed_ = 0, emitCounter_ = 0;
    float duration_ = -1, emissionRate_ = 0;
    Mode mode_ = Mode::Gravity;
    PositionType positionType_ = PositionType::Free;

    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Vec2 sourcePositionVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color startColor_, startColorVar_, endColor_, endColorVar_;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    bool premultiplyColors_ = true;
    RefPtr<ProgramState> programState_;
    std::minstd_rand random_{20260101u};  // own sequence: particles do not disturb the game's draws
};

}  // namespace petal
