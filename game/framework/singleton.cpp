/*
 * Holds the one routine host: Init attaches it to a scene object and must come before instance(),
 * which throws while the reference is empty; another Init replaces the reference.
 */
#include "framework/singleton.h"

HX_REGISTER_COMPONENT(RoutineManager);

void RoutineManager::Init(hx::GameObject* go) {
    if (!go)
        throw std::invalid_argument(
            "初始化协程管理器需要一个非空的场景对象参数 (RoutineManager.Init needs a scene object)");
    _instance = hx::Ref<RoutineManager>(go->AddComponent<RoutineManager>());
}

RoutineManager* RoutineManager::instance() {
    if (!_instance) throw std::logic_error("需要初始化或者卸载早了!");
    return _instance.get();
}

hx::RoutineHandle RoutineManager::StartRoutine(const std::string&) { throw std::logic_error("还未实现"); }
