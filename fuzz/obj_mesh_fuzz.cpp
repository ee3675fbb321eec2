// libFuzzer target: any bytes as an OBJ mesh.
#include <cstddef>
#include <cstdint>

#include "engine/assets/decoders.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    (void)hx::assets::ParseObj(fuzz::AsText(data, size), "Model/Fuzz", error);
    return 0;
}
