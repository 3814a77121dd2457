/*
 * Checks that entering the scan scene requests just the permissions not yet granted, camera before
 * write storage, and that loading the scene again leaves the count at two.
 */
#include "game/screens/request_user_permission.hpp"

#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class Permissions : public ScreenTest {};

TEST_F(Permissions, TheScanScreenAsksForWhatIsNotGrantedInOrder) {
    platform.granted.insert("android.permission.READ_EXTERNAL_STORAGE");
    Enter("game");
    EXPECT_EQ(
        platform.permissionRequests,
        (std::vector<std::string>{"android.permission.CAMERA", "android.permission.WRITE_EXTERNAL_STORAGE"}));
    Load("game");
    EXPECT_EQ(platform.permissionRequests.size(), 2u) << "granted ones are not asked again";
}

}  // namespace
}  // namespace purrlens::test
