// Base of everything that lives in a scene, and handles that read as none once their target is gone.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Object() {
        token_->alive = false;
        ++destroyedCount_;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // True once Destroy was called on it (it still exists until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }
    // Objects and components gone so far: while it stands still, every pointer taken from a live
    // handle is still good (a reader that walks many handles each frame checks them only then).
    static unsigned long long destroyedCount() { return destroyedCount_; }

protected:
    friend class Engine;
    std::shared_ptr<LifeToken> token_;
    bool destroyRequested_ = false;
    bool removing_ = false;  // torn down this frame, memory freed at compaction

private:
    static inline unsigned long long destroyedCount_ = 0;
};

// A reference to an object or component that reads as none after the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : ptr_(o.get()), token_(o.get() ? o.get()->lifeToken() : nullptr) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};
