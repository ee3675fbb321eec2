// UIEventPointerT<T>: UIEventPointer whose click passes a typed parameter, paramT, instead of `parameter`
// (which its other callbacks still receive).
#pragma once
#include "ui/ui_event_pointer.h"

template <class T>
class UIEventPointerT final : public hx::ComponentOf<UIEventPointerT<T>, UIEventPointerBase> {
public:
    T paramT{};
    UIEventListener::VoidDelegate4<T> onClick;

protected:
    void Click(hx::PointerEventData* eventData) override {
        if (onClick) onClick(this->gameObject(), eventData, paramT);
    }
};

template <class T>
UIEventPointerT<T>* UIEventListener::GetPointerT(hx::GameObject* go) {
    if (!go) return nullptr;
    auto* c = go->GetComponent<UIEventPointerT<T>>();
    return c ? c : go->AddComponent<UIEventPointerT<T>>();
}

template <class T>
UIEventPointerT<T>* UIEventListener::GetPointerT(hx::GameObject* go, T t) {
    UIEventPointerT<T>* c = GetPointerT<T>(go);
    if (c) c->paramT = std::move(t);
    return c;
}
