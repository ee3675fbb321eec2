#include "unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace hx::test {

bool LeaveSuperuser(const std::filesystem::path& owned) {
    if (::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    // Groups first: once the user is changed they can no longer be.
    return ::chown(owned.c_str(), uid, gid) == 0 && ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 &&
           ::setuid(uid) == 0 && ::geteuid() == uid;
}

}  // namespace hx::test
