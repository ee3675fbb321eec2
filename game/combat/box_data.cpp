#include "combat/box_data.h"

HX_REGISTER_COMPONENT(BoxData);

void BoxData::Fields(hx::FieldVisitor& v) {
    v.Visit("isChushengDonghua", isChushengDonghua);
    v.Visit("isSpeed", isSpeed);
}
