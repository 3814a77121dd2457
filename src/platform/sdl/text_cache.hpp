#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/components.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace purrlens {

// Rendered text textures, keyed by text, pixel size, weight, wrap width and alignment. Text is
// rendered white and tinted when drawn, so a colour change costs nothing. The DejaVu fonts (Latin
// and Cyrillic) are read once at start; a texture not drawn for a while is dropped.
class TextCache final {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 120;
    static constexpr std::size_t kMaxTextBytes = 4096;
    static constexpr int kMaxPixelSize = 400;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TextCache(SDL_Renderer& renderer, const std::filesystem::path& fontDir);

    bool HasFonts() const { return !_regular.empty(); }
    // Empty text, no fonts or a render failure give nothing. wrapWidth 0 wraps only at newlines.
    std::optional<Rendered> Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                TextAlign align);
    // The width of the widest word (between spaces and newlines) at that size, without drawing.
    int WidestWord(const std::string& text, int pixelSize, bool bold);
    // The width of the widest line (between newlines) at that size, unwrapped, without drawing.
    int WidestLine(const std::string& text, int pixelSize, bool bold);
    void EndFrame();

    std::size_t TextureCount() const { return _textures.size(); }
    // Pixels held in the cached textures, four bytes each.
    std::size_t TextureBytes() const;
    int Renders() const { return _renders; }

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);
    // The widest stretch of the text between any of the separators.
    int Widest(const std::string& text, int pixelSize, bool bold, const char* separators);

    SDL_Renderer& _renderer;
    std::vector<std::uint8_t> _regular, _bold;
    std::map<std::pair<int, bool>, FontPtr> _fonts;
    std::map<Key, Entry> _textures;
    std::uint64_t _frame = 0;
    int _renders = 0;
    bool _reported = false;
};

}  // namespace purrlens
