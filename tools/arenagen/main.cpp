// arenagen [--out RESOURCES_DIR]
// Writes the combat arena under the resources folder: Scene/Arena.prefab.json, the meshes under
// Model/Arena/, the materials under Material/Arena/ and the on-screen stick's sprites under Ui/Arena/.
#include <filesystem>
#include <iostream>
#include <string>

#include "arena_scene.hpp"
#include "levelkit/write_file.hpp"
#include "meshes.hpp"
#include "stick_sprites.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // Relative to the folder the program is started in, unless --out replaces it.
    fs::path out = "Resources";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A --out without a folder after it fails this test and ends in the usage message with
        // exit code 2. If it is given several times, the last one counts.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "arenagen: unknown argument " << arg << "\nusage: arenagen [--out RESOURCES_DIR]\n";
            return 2;
        }
    }
    std::vector<arenagen::File> files = arenagen::arena_files();
    // These file names must match the mesh names that shape() puts into the scene.
    files.push_back({"Model/Arena/Cube.obj", arenagen::cube_obj()});
    files.push_back({"Model/Arena/Cylinder.obj", arenagen::cylinder_obj(16)});
    files.push_back({"Model/Arena/Disc.obj", arenagen::disc_obj(20)});
    files.push_back({"Model/Arena/Ring.obj", arenagen::ring_obj(40, 0.45)});
    // Stops at the first file that fails, with exit code 1; files written before it stay in place.
    for (const auto& f : files)
        if (!levelkit::write_text(out / f.path, f.text)) {
            std::cerr << "arenagen: cannot write " << (out / f.path).string() << "\n";
            return 1;
        }
    // The sprite paths carry no extension, so .png is added here. Both drawing functions need the
    // same signature, or the list of pairs would not compile.
    for (const auto& [path, draw] : {std::pair{arenagen::kStickRing, &arenagen::write_stick_ring},
                                     std::pair{arenagen::kStickKnob, &arenagen::write_stick_knob}}) {
        const fs::path file = out / (std::string(path) + ".png");
        fs::create_directories(file.parent_path());
        if (!draw(file.string())) {
            std::cerr << "arenagen: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
