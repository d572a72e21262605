// Intrusive reference counting for engine objects, and the smart pointer that holds them.
// There is no autorelease pool: an object lives while at least one RefPtr (or a manual retain) holds it.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

namespace petal {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() const { ++refCount_; }
    void release() const {
        assert(refCount_ > 0 && "release of an object that is not retained");
        if (--refCount_ == 0) delete this;
    }
    int referenceCount() const { return refCount_; }

private:
    mutable int refCount_ = 0;
};

// Holds one reference. Constructing from a raw pointer retains it, so `RefPtr<T>(new T)` owns the object.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    template <typename U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const {
        assert(p_);
        return p_;
    }
    T& operator*() const {
        assert(p_);
        return *p_;
    }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    // Gives up the reference without releasing it; the caller now owns one retain.
    T* detach() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

template <typename T, typename U>
bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) {
    return a.get() == b.get();
}
template <typename T, typename U>
bool operator!=(const RefPtr<T>& a, const RefPtr<U>& b) {
    return a.get() != b.get();
}
template <typename T>
bool operator==(const RefPtr<T>& a, std::nullptr_t) {
    return !a;
}
template <typename T>
bool operator!=(const RefPtr<T>& a, std::nullptr_t) {
    return static_cast<bool>(a);
}

template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace petal
