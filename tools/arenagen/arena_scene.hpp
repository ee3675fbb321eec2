// The arena scene and its materials.
#pragma once
#include <string>
#include <vector>

namespace arenagen {

struct File {
    std::string path;  // relative to the resources folder
    std::string text;
};

// Scene/Arena.prefab.json and the Material/Arena/*.mat.json it uses.
std::vector<File> arena_files();

// Where the layout puts things, for the content test and the scripted run.
struct Layout {
    double heroX, heroZ;
    struct Spot {
        const char* name;
        double x, z;
    };
    std::vector<Spot> spots;  // volumes, pickups and the gun, each reachable along x, then along z
};
Layout arena_layout();

}  // namespace arenagen
