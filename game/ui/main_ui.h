// MainUi: the main screen. This stand-in shows no screen of its own; it only hides the level select when a
// level starts or the start screen comes back.
#pragma once
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

class LevelUi;

class MainUi final : public hx::ComponentOf<MainUi> {
public:
    HX_COMPONENT_TYPE;
    hx::Ref<LevelUi> levelUi;

    void ShowGame(bool isChongzhi);
    void ShowKaishi();
    void Fields(hx::FieldVisitor& v) override { v.Visit("levelUi", levelUi); }
};
