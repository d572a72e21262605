// Actions on how the target looks: opacity fades, colour tints, blinking.
#pragma once

#include <cstdint>

#include "engine/action/action.h"
#include "engine/base/color.h"

namespace petal {

// Opacity from its value at the start to `opacity`. In between, values are truncated towards the start,
// so a fade from 254 to 255 reaches 255 only at its end.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B{r, g, b});
    }
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}

    Color3B end_;
    Color3B start_;
};

// Hides and shows the target `times` times over the duration (hidden in the first half of each blink,
// visible in the second); when it ends the target has the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Blink(float duration, int times) : ActionInterval(duration), times_(times > 0 ? times : 1) {}

    int times_;
    bool wasVisible_ = true;
};

}  // namespace petal
