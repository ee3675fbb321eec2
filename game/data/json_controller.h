// JsonController: registers the tables the game reads at start-up and hands the store the continuation that
// runs once every one of them has reported.
#pragma once
#include "engine/core/action.h"
#include "framework/singleton.h"

class JsonController : public Singleton<JsonController> {
public:
    // The text table, the level and theme tables and the move table of every level.
    void Init(const hx::Action<>& LoadCallback);

private:
    friend class Singleton<JsonController>;
    JsonController() = default;
};
