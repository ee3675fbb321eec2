// Identity for scene objects and components, and Ref<T>: a non-owning handle that tests as missing
// once its object has been destroyed. Copies of an Object get an identity of their own.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace hx {

class Object;

namespace detail {
struct Anchor {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { anchor_->object = nullptr; }

    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }
    // True from the moment destruction was requested (it takes effect at the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    std::shared_ptr<detail::Anchor> anchor_;
    bool destroyRequested_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), anchor_(p ? static_cast<const Object*>(p)->anchor() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), anchor_(other.get() ? other.anchor() : nullptr) {}

    T* get() const { return anchor_ && anchor_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool missing() const { return get() == nullptr; }
    void reset() {
        ptr_ = nullptr;
        anchor_.reset();
    }
    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace hx

template <class T>
struct std::hash<hx::Ref<T>> {
    size_t operator()(const hx::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.get()); }
};
