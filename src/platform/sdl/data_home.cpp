/*
 * Takes the first of the two given folders that begins with a slash and appends the two AppInfo
 * names; it only builds the path and creates nothing.
 */
#include "platform/sdl/data_home.hpp"

#include "platform/sdl/app_info.hpp"

namespace purrlens {

std::optional<std::filesystem::path> GameDataFolder(std::string_view xdgDataHome, std::string_view home) {
    std::filesystem::path dataHome;
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        dataHome = xdgDataHome;
    else if (!home.empty() && home.front() == '/')
        dataHome = std::filesystem::path(home) / ".local" / "share";
    else
        return std::nullopt;
    return dataHome / AppInfo::kOrganisation / AppInfo::kFolder;
}

}  // namespace purrlens
