// libFuzzer target: the executable's command line; the input's NUL-separated pieces are the arguments.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "app/command_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::vector<std::string> args = fuzz::Pieces(fuzz::AsText(data, size));
    args.insert(args.begin(), "hexlay");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    AppOptions options;
    std::ostringstream out, err;
    (void)ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
    return 0;
}
