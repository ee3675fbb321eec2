// libFuzzer target: any bytes as a WAV clip, through the loader's decoder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/decoders.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    (void)hx::assets::DecodeWav(std::vector<uint8_t>(data, data + size), "Sound/Fuzz", error);
    return 0;
}
