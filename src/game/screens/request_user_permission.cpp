/*
 * Walks through three Android permissions in a fixed order at start and requests each one the
 * platform does not report as granted.
 */
#include "game/screens/request_user_permission.hpp"

#include "engine/platform.hpp"

namespace purrlens {

void RequestUserPermission::Start() {
    for (const char* permission : {"android.permission.CAMERA", "android.permission.READ_EXTERNAL_STORAGE",
                                   "android.permission.WRITE_EXTERNAL_STORAGE"})
        if (!platform().HasPermission(permission)) platform().RequestPermission(permission);
}

}  // namespace purrlens
