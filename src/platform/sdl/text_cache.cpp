/*
 * Turns strings into white SDL textures with SDL_ttf and keeps them for reuse. Get looks a text up
 * by its whole key; on a miss it takes an opened font from Font, renders a surface and uploads
 * that as a texture. The measuring calls reach the same fonts through Widest but create no
 * textures. EndFrame advances the counter that Get stamps on entries and evicts by it, so it has
 * to run once per frame for an entry's age to be counted in frames.
 */
#include "platform/sdl/text_cache.hpp"

#include <algorithm>
#include <fstream>

#include "engine/log.hpp"

namespace purrlens {
namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    // Opening at the end makes tellg give the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // Read at its own size: grown a character at a time, the buffer would end up to twice as big.
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // A short read fails too, so the caller gets the whole file or nothing.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return bytes;
}

}  // namespace

TextCache::TextCache(SDL_Renderer& renderer, const std::filesystem::path& fontDir)
    : _renderer(renderer),
      _regular(ReadAll(fontDir / "DejaVuSans.ttf")),
      _bold(ReadAll(fontDir / "DejaVuSans-Bold.ttf")) {
    if (_regular.empty())
        Log::Error("no font at " + (fontDir / "DejaVuSans.ttf").string() +
                   " (package fonts-dejavu-core): texts are not drawn");
    else if (_bold.empty())
        Log::Warning("no bold font at " + (fontDir / "DejaVuSans-Bold.ttf").string() +
                     ": bold texts use the regular one");
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    // Falling back before the key is built lets bold and regular requests share one opened font.
    if (bold && _bold.empty()) bold = false;
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    const auto& bytes = bold ? _bold : _regular;
    // SDL_RWFromConstMem does not copy, so _regular and _bold must stay unchanged while a font is
    // open. They are declared before _fonts and therefore destroyed after it. The 1 has the font
    // close the stream.
    FontPtr font(
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize));
    if (!font && !_reported) {
        _reported = true;
        Log::Error(std::string("cannot open the font: ") + TTF_GetError());
    }
    TTF_Font* raw = font.get();
    // A failed open is not stored, so the next call tries again; _reported keeps that to one log
    // line.
    if (font) _fonts[key] = std::move(font);
    return raw;
}

std::optional<TextCache::Rendered> TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                                  int wrapWidth, TextAlign align) {
    if (text.empty() || !HasFonts() || pixelSize <= 0) return std::nullopt;
    // Clamped before the key is built, so sizes 400 and 500 share one texture.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    Key key{text.size() > kMaxTextBytes ? text.substr(0, kMaxTextBytes) : text, pixelSize, bold, wrapWidth,
            static_cast<int>(align)};
    if (auto it = _textures.find(key); it != _textures.end()) {
        it->second.lastUsed = _frame;
        if (!it->second.texture) return std::nullopt;  // failed before; said so then
        return Rendered{it->second.texture.get(), it->second.width, it->second.height};
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return std::nullopt;
    // The alignment stays set on the font, which texts of other alignments share, so it is set
    // before each render.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, std::get<0>(key).c_str(), white,
                                                      static_cast<Uint32>(wrapWidth)));
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(&_renderer, surface.get()) : nullptr);
    if (!texture) {
        Log::Warning(std::string("cannot render the text \"") + std::get<0>(key).substr(0, 80) +
                     "\": " + SDL_GetError());
        // The null entry stops a failing text from being rendered and logged on every frame. Each
        // Get renews it, so a retry comes only after it has gone unused long enough to be evicted.
        _textures[key] = Entry{nullptr, 0, 0, _frame};
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    ++_renders;
    Entry& entry = _textures[key];
    entry = Entry{std::move(texture), surface->w, surface->h, _frame};
    // The cache still owns the texture; the pointer holds until EndFrame evicts the entry.
    return Rendered{entry.texture.get(), entry.width, entry.height};
}

int TextCache::WidestWord(const std::string& text, int pixelSize, bool bold) {
    return Widest(text, pixelSize, bold, " \n");
}

int TextCache::WidestLine(const std::string& text, int pixelSize, bool bold) {
    return Widest(text, pixelSize, bold, "\n");
}

std::size_t TextCache::TextureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : _textures) bytes += std::size_t{4} * entry.width * entry.height;
    return bytes;
}

int TextCache::Widest(const std::string& text, int pixelSize, bool bold, const char* separators) {
    if (text.empty() || !HasFonts() || pixelSize <= 0) return 0;
    TTF_Font* font = Font(std::min(pixelSize, kMaxPixelSize), bold);
    if (!font) return 0;
    int widest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        // Neighbouring separators give an empty stretch, which is skipped. For "ab cd" split at
        // spaces, the stretches are 0 to 2 and 3 to 5, then start becomes 6 and the loop ends.
        if (end > start) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) == 0)
                widest = std::max(widest, w);
        }
        start = end + 1;
    }
    return widest;
}

void TextCache::EndFrame() {
    ++_frame;
    // Sweeping every 30th frame means a texture goes 121 to 150 frames after its last use: one
    // last used at frame 0 or at frame 29 is dropped at frame 150.
    if (_frame % 30 != 0) return;
    std::erase_if(_textures,
                  [this](const auto& e) { return _frame - e.second.lastUsed > kEvictAfterFrames; });
}

}  // namespace purrlens
