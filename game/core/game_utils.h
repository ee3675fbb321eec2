// GameUtils: the design's one name for the game's small helpers, as a facade over the headers that hold them
// by concern: the scene graph (scene_graph_utils.h), geometry (geometry_utils.h), texts and parsing
// (text_utils.h), time formatting (time_format.h), random draws and copies (value_utils.h).
#pragma once
#include <memory>

#include "core/geometry_utils.h"
#include "core/scene_graph_utils.h"
#include "core/text_utils.h"
#include "core/time_format.h"
#include "core/value_utils.h"
#include "framework/script_pool.h"

class GameUtils : public SceneGraphUtils, public GeometryUtils, public TextUtils, public TimeFormat, public ValueUtils {
public:
    // Shorthands for the script pool's hand-out.
    template <class T>
    static std::shared_ptr<T> OnGetIdleObject() {
        return ScriptPool<T>::GetIdleObject();
    }
    template <class T>
    static std::shared_ptr<T> OnGetIdleObject(const ScriptPoolArgs& parameters) {
        return ScriptPool<T>::GetIdleObject(parameters);
    }
};
