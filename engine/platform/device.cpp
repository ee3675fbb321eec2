/*
 * Takes the language from the first locale variable that is set, not empty and neither "C" nor
 * "POSIX".
 */
#include "engine/platform/device.h"

#include <cstdlib>

namespace hx {

std::string Device::PlatformLanguage() const {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return v;
    }
    return "";
}

}  // namespace hx
