// Where the save store lives by default: the user's data folder, following the XDG base directories.
#include "engine/platform/save_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#ifdef HEXLAY_WEB
#include <emscripten.h>
#endif

namespace hx {

#ifdef HEXLAY_WEB
// The page mounts its stored folder here before the game starts (web/shell.html).
std::filesystem::path DefaultSaveDir() { return "/save"; }

void SaveFolderWritten() {
    // The page writes the folder back, one write at a time, however many saves come meanwhile.
    EM_ASM({
        if (Module.persistSaves) Module.persistSaves();
    });
}
#else
void SaveFolderWritten() {}

std::filesystem::path DefaultSaveDir() {
    namespace fs = std::filesystem;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored, as is an empty one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "hexlay";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / "hexlay";
}
#endif

}  // namespace hx
