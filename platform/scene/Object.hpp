#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// Base of everything that lives in a scene (game objects and their components): an instance
// id and a life token that lets ObjectRef notice when the thing has been freed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process; never reused.
    uint64_t InstanceId() const { return id_; }
    // Expires when this object is freed (at the end of the frame it was destroyed in).
    std::weak_ptr<const char> LifeToken() const { return life_; }

private:
    uint64_t id_;
    std::shared_ptr<const char> life_;
};

// A reference that game code keeps across frames: it reads null once the object it names has
// been freed, so a ball or page destroyed meanwhile is never touched through a dangling pointer.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) life_ = object->LifeToken();
    }
    // The object, or nullptr when it was never set or has been freed.
    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = ObjectRef(); }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjectRef& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace platform
