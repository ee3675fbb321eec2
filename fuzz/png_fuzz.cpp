// libFuzzer target: any bytes as a PNG texture, through the loader's decoder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/decoders.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    (void)hx::assets::DecodePng(bytes, "Texture/Fuzz", error);
    return 0;
}
