// The game's sounds, synthesised: short effects with soft attacks and fade-outs, and a quiet
// background loop whose notes wrap around its end so that it repeats without a seam.
#pragma once

#include <vector>

namespace soundgen {

inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 22050;

std::vector<float> button_click();
std::vector<float> level_passed();
std::vector<float> slide_whoosh();
std::vector<float> background_loop();

}  // namespace soundgen
