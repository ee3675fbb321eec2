/*
 * Paints the stick's ring and knob, back layer first, each on its own canvas, and returns what
 * save_png reports, which main turns into an exit code.
 */
#include "stick_sprites.hpp"

#include "canvas.hpp"
#include "shapes.hpp"

namespace arenagen {

using artgen::Canvas;

bool write_stick_ring(const std::string& file) {
    Canvas c(128, 128);
    c.fill(artgen::circle({64, 64}, 60), artgen::solid(artgen::hex("#1a2233", 0.28f)));
    c.fill(artgen::outline(artgen::circle({64, 64}, 58), 5), artgen::solid(artgen::hex("#ffffff", 0.75f)));
    return c.save_png(file);
}

bool write_stick_knob(const std::string& file) {
    Canvas c(96, 96);
    c.fill(artgen::circle({48, 50}, 44), artgen::solid(artgen::hex("#000000", 0.25f)), 4);
    // Radius 40 around y 48 spans 8 to 88, the gradient's two ends.
    c.fill(artgen::circle({48, 48}, 40),
           artgen::vertical_gradient(artgen::hex("#ffffff", 0.95f), artgen::hex("#b8c4d8", 0.95f), 8, 88));
    return c.save_png(file);
}

}  // namespace arenagen
