// Easing: an interval action whose progress is reshaped by a curve. Every curve maps 0 to 0 and 1 to 1
// exactly; back and elastic curves overshoot in between.
#pragma once

#include "engine/action/action.h"

namespace petal {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(RefPtr<ActionInterval> inner);
    // The eased progress for 0 < progress < 1.
    virtual double ease(double progress) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

// Pulls back below the start before going to the end.
class EaseBackIn : public ActionEase {
public:
    static RefPtr<EaseBackIn> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
    double ease(double t) const override;
};

// Overshoots the end and settles back on it.
class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
    double ease(double t) const override;
};

// Elastic curves: a decaying oscillation whose period is a fraction of the duration.
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    float getPeriod() const { return period_; }

protected:
    EaseElastic(RefPtr<ActionInterval> inner, float period)
        : ActionEase(std::move(inner)), period_(period > 0 ? period : kDefaultPeriod) {}
    float period_;
};

// Oscillates around the start with growing swings, then snaps to the end.
class EaseElasticIn : public EaseElastic {
public:
    static RefPtr<EaseElasticIn> create(RefPtr<ActionInterval> inner, float period = kDefaultPeriod);

private:
    using EaseElastic::EaseElastic;
    double ease(double t) const override;
};

// Shoots to the end and oscillates around it with fading swings.
class EaseElasticOut : public EaseElastic {
public:
    static RefPtr<EaseElasticOut> create(RefPtr<ActionInterval> inner, float period = kDefaultPeriod);

private:
    using EaseElastic::EaseElastic;
    double ease(double t) const override;
};

class EaseElasticInOut : public EaseElastic {
public:
    static RefPtr<EaseElasticInOut> create(RefPtr<ActionInterval> inner, float period = kDefaultPeriod);

private:
    using EaseElastic::EaseElastic;
    double ease(double t) const override;
};

}  // namespace petal
