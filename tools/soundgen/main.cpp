// soundgen [--out RESOURCES_DIR]
// Writes Audio/button.wav, Audio/pass.wav, Audio/slide.wav and Audio/bgm.wav.
#include <filesystem>
#include <iostream>
#include <string>

#include "synth.hpp"
#include "wav_file.hpp"

int main(int argc, char** argv) {
    std::filesystem::path out = "Resources";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An --out with no value after it falls through to the usage error and exit code 2.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "soundgen: unknown argument " << arg << "\nusage: soundgen [--out RESOURCES_DIR]\n";
            return 2;
        }
    }
    const std::filesystem::path audio = out / "Audio";
    // Creates missing parent folders too and accepts existing ones; the file stream would not
    // create them itself.
    std::filesystem::create_directories(audio);
    struct Clip {
        const char* name;
        std::vector<float> samples;
        int rate;
    };
    // All four clips are synthesised here, before the first file is written. Each carries the rate
    // it was made at, since the header must match it for the right pitch and length.
    const Clip clips[] = {{"button", soundgen::button_click(), soundgen::kEffectRate},
                          {"pass", soundgen::level_passed(), soundgen::kEffectRate},
                          {"slide", soundgen::slide_whoosh(), soundgen::kEffectRate},
                          {"bgm", soundgen::background_loop(), soundgen::kMusicRate}};
    // Stops at the first failed write with exit code 1; clips written before it stay on disk.
    for (const Clip& clip : clips) {
        const std::string file = (audio / (std::string(clip.name) + ".wav")).string();
        if (!soundgen::write_wav(file, clip.samples, clip.rate)) {
            std::cerr << "soundgen: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
