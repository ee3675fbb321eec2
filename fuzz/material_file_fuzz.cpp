// libFuzzer target: any bytes as a material file; its texture lookups find one small texture or nothing.
#include <cstddef>
#include <cstdint>

#include "engine/assets/decoders.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const auto texture = std::make_shared<hx::Texture>();
    const hx::assets::TextureLoader loadTexture = [](std::string_view path) -> std::shared_ptr<hx::Texture> {
        return path == "Texture/white" ? texture : nullptr;
    };
    std::string error;
    (void)hx::assets::ParseMaterial(fuzz::AsText(data, size), "Mat/Fuzz", loadTexture, error);
    return 0;
}
