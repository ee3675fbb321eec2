// hexlay: the executable. Everything but locating the program lives in the app runner.
#include <iostream>
#include <system_error>

#include "app/app_runner.h"

int main(int argc, char** argv) {
    AppPaths paths;
    std::error_code ec;
    paths.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) paths.executable = argv[0];
    paths.sourceResources = HEXLAY_SOURCE_RESOURCES;
    return RunHexlay(argc, argv, paths, std::cout, std::cerr);
}
