/*
 * Runs callbacks once per frame from update(), first the per-frame updates in priority order, then
 * the timers. While update() walks the lists nothing is inserted into or erased from them: new
 * entries wait in the pending lists, and removed ones are only marked dead. When the walk ends,
 * mergePending() brings the new entries in and compact() destroys the dead ones. Lookups search
 * both the live and the pending lists and skip dead entries, so a callback can replace or cancel
 * something it has just scheduled.
 */
#include "engine/runtime/scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/base/timing.h"

namespace petal {

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    for (const auto* list : {&timers_, &pendingTimers_}) {
        for (const auto& timer : *list) {
            if (!timer->dead && timer->target == target && timer->key == key) return timer.get();
        }
    }
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const Ref* target) const {
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (!entry->dead && entry->target == target) return entry.get();
        }
    }
    return nullptr;
}

// A live timer with the same key and target is only marked dead, because it may be the one whose
// callback is running now.
void Scheduler::addTimer(std::unique_ptr<Timer> timer, bool paused) {
    if (Timer* old = findTimer(timer->key, timer->target)) {
        old->dead = true;
        needsCompaction_ = true;
    }
    // Passing false does not lift an existing pause; only resumeTarget() or one of the
    // unschedule-all calls does.
    if (paused) paused_.insert(timer->target);
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    assert(callback);
    addTimer(
        std::unique_ptr<Timer>(new Timer{target, key, std::move(callback), std::max(interval, 0.f), false}),
        paused);
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, bool paused,
                             const std::string& key) {
    assert(callback);
    addTimer(std::unique_ptr<Timer>(new Timer{target, key, std::move(callback), std::max(delay, 0.f), true}),
             paused);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    if (Timer* timer = findTimer(key, target)) {
        timer->dead = true;
        needsCompaction_ = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

// Goes after the entries of equal priority, so ties run in scheduling order: 0 added to -1, 0, 5
// lands just before the 5.
void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    const auto at = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                     [](int priority, const auto& e) { return priority < e->priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    assert(callback);
    unscheduleUpdate(target);
    if (paused) paused_.insert(target);
    auto entry = std::unique_ptr<UpdateEntry>(new UpdateEntry{target, priority, std::move(callback)});
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->dead = true;
        needsCompaction_ = true;
    }
}

// Marks entries instead of erasing them, so it may be called from a callback or from the
// destructor of a target released during update().
void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& timer : *list)
            timer->dead = timer->dead || timer->target == target;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list)
            entry->dead = entry->dead || entry->target == target;
    }
    // The set is keyed by address, so a mark left behind would pause a later object allocated at
    // the same place.
    paused_.erase(target);
    needsCompaction_ = true;
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& timer : *list)
            timer->dead = true;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list)
            entry->dead = true;
    }
    paused_.clear();
    needsCompaction_ = true;
    // Does nothing during an update; the entries marked above are then skipped by the loops and
    // swept at its end.
    compact();
}

void Scheduler::pauseTarget(const Ref* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(const Ref* target) {
    paused_.erase(target);
}

void Scheduler::mergePending() {
    // Pending entries that were cancelled in the meantime are merged too; the compact() that
    // follows in update() sweeps them out.
    auto updates = std::move(pendingUpdates_);
    pendingUpdates_.clear();
    for (auto& entry : updates)
        insertUpdate(std::move(entry));
    for (auto& timer : pendingTimers_)
        timers_.push_back(std::move(timer));
    pendingTimers_.clear();
}

// Dead entries are destroyed only once the lists are consistent: a callback's captures may hold the last
// reference to a node whose destruction unschedules its own callbacks.
void Scheduler::compact() {
    if (!needsCompaction_ || updating_) return;
    // Cleared before the dead entries are destroyed at the end of this function, so that entries
    // marked by those destructions raise it again for the next sweep.
    needsCompaction_ = false;
    std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
    std::vector<std::unique_ptr<Timer>> deadTimers;
    auto sweep = [](auto& list, auto& graveyard) {
        auto live = std::stable_partition(list.begin(), list.end(), [](const auto& e) { return !e->dead; });
        for (auto it = live; it != list.end(); ++it)
            graveyard.push_back(std::move(*it));
        list.erase(live, list.end());
    };
    sweep(updates_, deadUpdates);
    sweep(pendingUpdates_, deadUpdates);
    sweep(timers_, deadTimers);
    sweep(pendingTimers_, deadTimers);
}

void Scheduler::update(float dt) {
    assert(!updating_);
    compact();
    updating_ = true;
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* entry = updates_[i].get();
        if (entry->dead || isTargetPaused(entry->target)) continue;
        // Declared before the call so the target outlives it; releasing the target may run its
        // destructor, which only marks this entry dead.
        const RefPtr<Ref> hold(entry->target);
        entry->callback(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* timer = timers_[i].get();
        // A paused timer gathers no time, so it resumes with the wait it had left.
        if (timer->dead || isTargetPaused(timer->target)) continue;
        timer->elapsed += dt;
        if (timer->elapsed < timer->interval - kTimeEpsilon) continue;
        const float sinceLast = static_cast<float>(timer->elapsed);
        if (timer->once) {
            // Marked before the call, so that the callback can schedule the same key again without
            // the new timer being taken for this one.
            timer->dead = true;
            needsCompaction_ = true;
        } else {
            // The excess carries over: with an interval of 0.5, firing at 0.6 leaves 0.1. Firing
            // at 1.2 would leave 0.7, a whole interval or more, so it drops to 0. An interval of 0
            // also ends at 0, as does a timer that fired slightly early within the tolerance.
            timer->elapsed -= timer->interval;
            if (timer->elapsed < 0 || timer->elapsed >= timer->interval) timer->elapsed = 0;
        }
        const RefPtr<Ref> hold(timer->target);
        timer->callback(sinceLast);
    }
    updating_ = false;
    mergePending();
    compact();
}

}  // namespace petal
