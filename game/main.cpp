// hexlay: the executable. Everything but locating the program lives in the app runner.
#include <malloc.h>

#include <iostream>
#include <system_error>

#include "app/app_runner.h"

int main(int argc, char** argv) {
    // Blocks of 128 KiB and more (decoded pictures, glyph pages, the driver's texture copies and shader code)
    // get pages of their own, given back when freed. Left to itself, the allocator raises that bound after
    // the first such block is freed and serves the rest from the heap, whose holes stay resident: some 4 MB
    // of a run's peak.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    AppPaths paths;
    std::error_code ec;
    paths.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) paths.executable = argv[0];
    paths.sourceResources = HEXLAY_SOURCE_RESOURCES;
    return RunHexlay(argc, argv, paths, std::cout, std::cerr);
}
