// AudioSourceInfo: one play request, carried through the asset loader to AudioManager::OnLoadOK.
#pragma once
#include "engine/core/game_object.h"

class AudioSourceInfo {
public:
    hx::Ref<hx::GameObject> go;  // the object to play on; none for one-shot sounds
    bool isLoop = false;         // the source loops
    bool isDestroy = false;      // park the object in the scene-object pool after one play of the clip
};
