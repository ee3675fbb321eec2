// BaseUIData: the empty base of UI data components (derive as hx::ComponentOf<T, BaseUIData>).
#pragma once
#include "engine/core/component.h"

class BaseUIData : public hx::Component {};
