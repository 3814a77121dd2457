#pragma once

namespace purrlens {

// The desktop build's identity, kept in one place: the store page address, the data folder and the
// window title all derive from it.
struct AppInfo final {
    // The store's version name, major.minor of the build's version: remote keys are made from it.
    static constexpr const char* kVersion = PURRLENS_APP_VERSION;
    static constexpr const char* kIdentifier = "com.purrlens.prank";
    static constexpr const char* kTitle = "Purrlens Prank";
    // The data folder is ~/.local/share/Purrlens/PurrlensPrank/ (GameDataFolder).
    static constexpr const char* kOrganisation = "Purrlens";
    static constexpr const char* kFolder = "PurrlensPrank";
};

}  // namespace purrlens
