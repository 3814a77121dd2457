/*
 * Picks the folder the game reads its assets from. Candidates are listed in order of preference,
 * the first that holds the first scene's file wins, and the whole list stays in the result so that
 * a failure can name what was tried.
 */
#include "app/assets_folder.hpp"

#ifdef PURRLENS_HAVE_SDL
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#endif

#include "app/game.hpp"

namespace purrlens {

std::string AssetsSearch::Problem() const {
    std::string line = "no game assets found (tried";
    for (std::size_t i = 0; i < tried.size(); ++i) line += (i == 0 ? " " : ", ") + tried[i].string();
    return line + "); give the folder with --assets DIR";
}

bool HoldsAssets(const std::filesystem::path& folder) {
    // With an error code to fill, a missing or unreadable folder answers false instead of
    // throwing, so the search goes on.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "scenes" / (std::string(Game::kFirstScene) + ".json"),
                                            ec);
}

AssetsSearch FindAssets(const std::string& given, const std::filesystem::path& executableDir,
                        const std::filesystem::path& sourceTree) {
    AssetsSearch search;
    if (!given.empty()) {
        // A given folder is the sole candidate: a mistyped one fails instead of quietly falling
        // back to other assets.
        search.tried.push_back(given);
    } else {
        if (!executableDir.empty())
            search.tried.push_back((executableDir / PURRLENS_INSTALLED_ASSETS).lexically_normal());
        search.tried.push_back(sourceTree);
    }
    for (const auto& folder : search.tried)
        if (HoldsAssets(folder)) {
            search.found = folder;
            break;
        }
    return search;
}

std::filesystem::path ExecutableDir() {
#ifdef PURRLENS_HAVE_SDL
    // SDL's answer needs no SDL_Init, and is what the other platforms SDL runs on would give.
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir(base);
        // The path has its own copy by now; SDL's string belongs to the caller.
        SDL_free(base);
        return dir;
    }
#endif
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace purrlens
