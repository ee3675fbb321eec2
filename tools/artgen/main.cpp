// artgen [--out RESOURCES_DIR] [--list] [--icons]
// Writes the block meshes, templates and materials, the per-theme textures and the interface
// sprites under the resources folder; --list prints every sprite with its size instead; --icons
// writes only the desktop icons (<n>x<n>.png and scalable.svg) into the --out folder.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <string>

#include "app_icon.hpp"
#include "block_art.hpp"
#include "block_mesh.hpp"
#include "levelkit/content_paths.hpp"
#include "levelkit/write_file.hpp"
#include "templates.hpp"
#include "ui_sprites.hpp"

namespace {

namespace fs = std::filesystem;

using levelkit::write_text;

// Turns a resource name without extension into a file under root, creates its folders and lets
// `draw` write to the full path. A failed draw is reported and returned as false, whereas a folder
// that cannot be created throws from create_directories.
bool write_png(const fs::path& root, const std::string& resource, const std::function<bool(const std::string&)>& draw) {
    const fs::path file = root / (resource + ".png");
    fs::create_directories(file.parent_path());
    if (draw(file.string())) return true;
    std::cerr << "artgen: cannot write " << file.string() << "\n";
    return false;
}

}  // namespace

// Exit codes: 0 when done or listed, 1 when a write failed, 2 for a bad argument.
int main(int argc, char** argv) {
    fs::path out = "Resources";
    bool list = false, icons = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --out without a folder fails this test and ends up as an unknown argument.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--icons") {
            icons = true;
        } else {
            std::cerr << "artgen: unknown argument " << arg
                      << "\nusage: artgen [--out RESOURCES_DIR] [--list] [--icons]\n";
            return 2;
        }
    }
    // Checked before --icons, so it wins when both are given and nothing is written.
    if (list) {
        for (const auto& s : artgen::ui_sprites())
            std::printf("| \"%s\" | %d x %d | %s |\n", s.path.c_str(), s.width, s.height, s.use.c_str());
        return 0;
    }
    if (icons) {
        bool ok = write_text(out / "scalable.svg", artgen::app_icon_svg());
        for (int size : artgen::kAppIconSizes) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            // After a failure `ok &&` skips the remaining sizes, so the first error decides the
            // exit code. Size 64 becomes 64x64.png.
            ok = ok && write_png(out, name, [&](const std::string& f) { return artgen::write_app_icon_png(size, f); });
        }
        return ok ? 0 : 1;
    }

    // The && chain stops at the first failed write. The hollow mesh takes the block model's name
    // plus a suffix, so the two names stay tied.
    bool ok = write_text(out / (std::string(levelkit::kBlockModel) + ".obj"), artgen::block_obj()) &&
              write_text(out / (std::string(levelkit::kBlockModel) + levelkit::kHollowSuffix + ".obj"),
                         artgen::hollow_block_obj()) &&
              write_text(out / (std::string(levelkit::kHeadModel) + ".obj"), artgen::head_block_obj());
    for (const auto& file : artgen::template_files()) ok = ok && write_text(out / file.path, file.text);
    // Themes count from 1, as palette() expects.
    for (int theme = 1; ok && theme <= rules::kThemeCount; ++theme) {
        // Plain assignment is enough because the loop condition lets the body run only while ok is
        // true. The lambdas may capture theme by reference, since write_png calls them before it
        // returns.
        ok = write_png(out, levelkit::skin_texture(theme),
                       [&](const std::string& f) { return artgen::write_skin(theme, f); }) &&
             write_png(out, levelkit::head_texture(theme),
                       [&](const std::string& f) { return artgen::write_head(theme, f); }) &&
             write_png(out, levelkit::background_texture(theme),
                       [&](const std::string& f) { return artgen::write_background(theme, f); }) &&
             write_png(out, levelkit::theme_picture(theme),
                       [&](const std::string& f) { return artgen::write_theme_picture(theme, f); });
    }
    // This loop runs to its end even after a failure, but `ok &&` then keeps it from drawing
    // anything.
    for (const auto& sprite : artgen::ui_sprites())
        ok =
            ok && write_png(out, sprite.path, [&](const std::string& f) { return artgen::write_ui_sprite(sprite, f); });
    if (!ok) std::cerr << "artgen: stopped\n";
    return ok ? 0 : 1;
}
