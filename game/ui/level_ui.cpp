#include "ui/level_ui.h"

#include "engine/core/game_object.h"
#include "ui/main_ui.h"

HX_REGISTER_COMPONENT(LevelUi);

void LevelUi::Show() { gameObject()->SetActive(true); }

void LevelUi::Hide() { gameObject()->SetActive(false); }
