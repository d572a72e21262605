// Frame animation: shows a list of image files on a sprite, each for the same delay. Nothing is restored
// when it ends (the last frame stays); inside a repeat it starts again from the first frame.
#pragma once

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/render/texture_2d.h"

namespace petal {

class Animate : public ActionInterval {
public:
    // Lasts frames.size() x delayPerFrame. The images are loaded now and held while the action lives,
    // so the cache keeps them across a scene change.
    static RefPtr<Animate> create(std::vector<std::string> frameFiles, float delayPerFrame);

    const std::vector<std::string>& getFrameFiles() const { return frames_; }
    float getDelayPerFrame() const { return delay_; }

    void startWithTarget(Node* target) override;
    // The target must be a Sprite; other nodes are left alone.
    void update(float progress) override;

private:
    Animate(std::vector<std::string> frames, float delay);

    std::vector<std::string> frames_;
    std::vector<RefPtr<Texture2D>> loaded_;
    float delay_;
    int shown_ = -1;
};

}  // namespace petal
