// Writes mono 16-bit PCM WAV files.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// Samples in [-1, 1]; values beyond are clamped.
bool write_wav(const std::string& path, const std::vector<float>& samples, int sample_rate);

}  // namespace soundgen
