#include "engine/ui/rect_mask.h"

namespace hx {
HX_REGISTER_COMPONENT(RectMask);
}  // namespace hx
