// The on-screen stick's two sprites: its ring and its knob.
#pragma once
#include <string>

namespace arenagen {

constexpr const char* kStickRing = "Ui/Arena/StickRing";
constexpr const char* kStickKnob = "Ui/Arena/StickKnob";

bool write_stick_ring(const std::string& file);
bool write_stick_knob(const std::string& file);

}  // namespace arenagen
