#include "platform/sdl/sound_mixer.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/log.hpp"

namespace purrlens {
namespace {

#ifndef __EMSCRIPTEN__
bool ThisMachineHasSoundOutput() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool serverNamed = std::getenv("PULSE_SERVER") || std::getenv("PIPEWIRE_REMOTE");
    return SoundMixer::HasSoundOutput("/dev/snd", runtime ? runtime : "", serverNamed);
}
#endif

}  // namespace

bool SoundMixer::HasSoundOutput(const std::filesystem::path& devSnd, const std::filesystem::path& runtimeDir,
                                bool serverNamed) {
    if (serverNamed) return true;
    std::error_code error;
    if (!runtimeDir.empty())
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(runtimeDir / socket, error)) return true;
    for (std::filesystem::directory_iterator it(devSnd, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with("pcm")) return true;
    return false;
}

std::string SoundMixer::ClipName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) return path;
    return path.substr(0, dot);
}

SoundMixer::SoundMixer(const std::filesystem::path& assetsDir, bool silent) {
#ifndef __EMSCRIPTEN__
    // An explicit SDL_AUDIODRIVER still wins over the offscreen default and over the check. A
    // browser has none of the desktop's devices but always its own audio: it is not checked.
    if (!silent && !std::getenv("SDL_AUDIODRIVER") && !ThisMachineHasSoundOutput()) {
        Log::Debug("no sound device or sound server; using the dummy audio driver");
        silent = true;
    }
#endif
    if (silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!Open()) {
        // No sound card (or no sound server): play on, silently, into the dummy driver.
        Log::Debug(std::string("no audio device (") + SDL_GetError() + "); using the dummy audio driver");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        Open();
    }
    if (!_open) {
        Log::Warning(std::string("sound is off: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    LoadClips(assetsDir);
}

SoundMixer::~SoundMixer() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    _clips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    _open = true;
    return true;
}

void SoundMixer::LoadClips(const std::filesystem::path& assetsDir) {
    std::error_code ec;
    const auto folder = assetsDir / "sounds";
    if (!std::filesystem::is_directory(folder, ec)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto ext = it->path().extension().string();
        if (!it->is_regular_file(ec) || (ext != ".wav" && ext != ".ogg")) continue;
        const std::string key = ClipName(std::filesystem::relative(it->path(), assetsDir, ec).generic_string());
        if (ec) continue;
        ChunkPtr chunk(Mix_LoadWAV(it->path().c_str()));
        if (!chunk) {
            Log::Warning("cannot decode the sound " + it->path().string() + ": " + Mix_GetError());
            continue;
        }
        // The decoder keeps its conversion buffer, twice the converted sound or more; the chunk
        // owns it, so it is cut to what the sound needs.
        if (chunk->allocated && chunk->alen > 0)
            if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen)))
                chunk->abuf = fitted;
        _clips[key] = std::move(chunk);
    }
}

int SoundMixer::ChannelOf(const void* owner) const {
    const auto it = _owners.find(owner);
    if (it == _owners.end()) return -1;
    const int channel = it->second.channel;
    return Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk ? channel : -1;
}

void SoundMixer::Play(const void* owner, const std::string& clip, bool loop) {
    if (!_open) return;
    const auto found = _clips.find(ClipName(clip));
    if (found == _clips.end()) {
        if (_reported.insert(clip).second)
            Log::Warning("no sound \"" + clip + "\" under assets/sounds; not played");
        return;
    }
    Stop(owner);
    const int channel = Mix_PlayChannel(-1, found->second.get(), loop ? -1 : 0);
    if (channel < 0) {
        Log::Debug("every sound channel is busy; \"" + clip + "\" skipped");
        return;
    }
    // The channel may have been another owner's; it is not theirs to stop any more.
    std::erase_if(_owners, [channel](const auto& o) { return o.second.channel == channel; });
    _owners[owner] = Playing{channel, found->second.get()};
}

void SoundMixer::Stop(const void* owner) {
    if (!_open) return;
    const int channel = ChannelOf(owner);
    if (channel >= 0) Mix_HaltChannel(channel);
    _owners.erase(owner);
}

bool SoundMixer::IsPlaying(const void* owner) const {
    return _open && ChannelOf(owner) >= 0;
}

}  // namespace purrlens
