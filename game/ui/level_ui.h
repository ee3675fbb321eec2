// LevelUi: the level select, shown over the start screen. Show and Hide make its own scene object active or
// inactive; mainUi is the main screen that opened it.
#pragma once
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

class MainUi;

class LevelUi final : public hx::ComponentOf<LevelUi> {
public:
    HX_COMPONENT_TYPE;

    hx::Ref<MainUi> mainUi;

    void Show();
    void Hide();
};
