#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace purrlens {

// The user's pictures folder, where shared pictures are put on desktop: XDG_PICTURES_DIR from the
// environment or from the user-dirs file, else ~/Pictures.
class PicturesFolder final {
public:
    struct Environment {
        std::string xdgPicturesDir;
        std::string xdgConfigHome;
        std::string home;
    };
    static Environment FromProcess();

    // Empty only when neither a pictures folder nor a home folder is known.
    static std::optional<std::filesystem::path> Resolve(const Environment& env);
    // A name in `folder` for a copy of `source` that overwrites nothing: "my_cat.png", then
    // "my_cat (2).png", ...; a name without extension gets ".png".
    static std::filesystem::path FreeName(const std::filesystem::path& folder,
                                          const std::filesystem::path& source);
};

}  // namespace purrlens
