// Serialised fields of a component. A component lists its fields once, in Fields(FieldVisitor&); the same
// list loads it from a scene file, remaps its references when an object tree is copied, and dumps it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace hx {

class GameObject;
class Component;

// A type-erased reference field: what it points at and whether a given object fits it.
class RefSlot {
public:
    virtual ~RefSlot() = default;
    virtual Object* Get() const = 0;
    virtual bool Set(Object* target) = 0;      // false when the target has the wrong type
    virtual bool WantsGameObject() const = 0;  // else it wants a component
};

template <class T>
class TypedRefSlot final : public RefSlot {
public:
    explicit TypedRefSlot(Ref<T>& ref) : ref_(ref) {}
    Object* Get() const override { return ref_.get(); }
    bool Set(Object* target) override {
        if (!target) {
            ref_.reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        ref_ = Ref<T>(typed);
        return true;
    }
    bool WantsGameObject() const override { return std::is_base_of_v<GameObject, T>; }

private:
    Ref<T>& ref_;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, bool& value) = 0;
    virtual void Visit(const char* name, int& value) = 0;
    virtual void Visit(const char* name, float& value) = 0;
    virtual void Visit(const char* name, std::string& value) = 0;
    virtual void Visit(const char* name, glm::vec2& value) = 0;
    virtual void Visit(const char* name, glm::vec3& value) = 0;
    virtual void Visit(const char* name, glm::vec4& value) = 0;
    virtual void Visit(const char* name, std::vector<int>& value) = 0;
    virtual void Visit(const char* name, std::vector<float>& value) = 0;
    virtual void Visit(const char* name, std::vector<std::string>& value) = 0;
    virtual void VisitRef(const char* name, RefSlot& slot) = 0;
    // A list of references: the visitor may resize it and then visits each element.
    virtual void VisitRefList(const char* name, size_t& count, const std::function<RefSlot&(size_t)>& at) = 0;

    template <class T>
    void Visit(const char* name, Ref<T>& ref) {
        TypedRefSlot<T> slot(ref);
        VisitRef(name, slot);
    }

    template <class T>
    void Visit(const char* name, std::vector<Ref<T>>& list) {
        size_t count = list.size();
        std::vector<std::unique_ptr<TypedRefSlot<T>>> slots;
        VisitRefList(name, count, [&](size_t i) -> RefSlot& {
            if (list.size() < count) list.resize(count);
            if (slots.size() < count) slots.resize(count);
            if (!slots[i]) slots[i] = std::make_unique<TypedRefSlot<T>>(list[i]);
            return *slots[i];
        });
        if (list.size() != count) list.resize(count);
    }

    // Enumerations are stored as their integer value.
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    void Visit(const char* name, E& value) {
        int v = static_cast<int>(value);
        Visit(name, v);
        value = static_cast<E>(v);
    }
};

// Visits only the references; everything else is ignored. Base for remapping and reference walks.
class RefOnlyVisitor : public FieldVisitor {
public:
    void Visit(const char*, bool&) override {}
    void Visit(const char*, int&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, glm::vec2&) override {}
    void Visit(const char*, glm::vec3&) override {}
    void Visit(const char*, glm::vec4&) override {}
    void Visit(const char*, std::vector<int>&) override {}
    void Visit(const char*, std::vector<float>&) override {}
    void Visit(const char*, std::vector<std::string>&) override {}
    void VisitRefList(const char* name, size_t& count, const std::function<RefSlot&(size_t)>& at) override {
        for (size_t i = 0; i < count; ++i) VisitRef(name, at(i));
    }
    using FieldVisitor::Visit;
};

}  // namespace hx
