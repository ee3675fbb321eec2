// JsonController: registers the tables the game reads at start-up and hands the store the continuation that
// runs once every one of them has reported.
#pragma once
#include "engine/core/action.h"
#include "framework/singleton.h"

class JsonController : public Singleton<JsonController> {
public:
    // The text table and the level and theme tables; the levels' move tables are read when first needed.
    void Init(const hx::Action<>& LoadCallback);

private:
    friend class Singleton<JsonController>;
    JsonController() = default;
};
