// Calls code back in time: per-frame updates ordered by priority, and timers that fire every n seconds or
// once after a delay. Every callback belongs to a target and is held while the target is paused.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/ref.h"

namespace petal {

// Targets are not owned; a node unschedules itself when it is destroyed. While a callback runs its
// target is retained, so a node removed by its own callback stays alive until the call returns.
// Callbacks may schedule and unschedule from inside the update; what is scheduled then first runs in the
// next update.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    // The action manager's update, which runs before every other callback.
    static constexpr int kSystemPriority = INT_MIN;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Fires every `interval` seconds (0 = every frame) with the time since it last fired. Fires at most
    // once a frame; time beyond one interval is not caught up. Scheduling a key of the target again
    // replaces that timer.
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    // Fires once, `delay` seconds from now (0 = the next update), then is removed.
    void scheduleOnce(Callback callback, Ref* target, float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // One per target; scheduling it again changes the priority. Lower priorities run first.
    void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(const Ref* target);

    void unscheduleAllForTarget(const Ref* target);
    // Everything, the system update included.
    void unscheduleAll();

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const { return paused_.count(target) != 0; }

    // Updates by priority, then timers in the order they were scheduled.
    void update(float dt);

private:
    struct Timer {
        Ref* target;
        std::string key;
        Callback callback;
        float interval;
        bool once;
        double elapsed = 0;
        bool dead = false;
    };
    struct UpdateEntry {
        Ref* target;
        int priority;
        Callback callback;
        bool dead = false;
    };

    void addTimer(std::unique_ptr<Timer> timer, bool paused);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    Timer* findTimer(const std::string& key, const Ref* target) const;
    UpdateEntry* findUpdate(const Ref* target) const;
    void mergePending();
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by priority, stable
    std::vector<std::unique_ptr<Timer>> timers_;
    // Added while updating; merged when the update ends.
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::unique_ptr<Timer>> pendingTimers_;
    std::unordered_set<const Ref*> paused_;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace petal
