/*
 * Plays sound clips for owners, who are told apart only by pointer. The constructor opens an audio
 * device, falling back to the dummy driver, and FindClips lists the files that DecodeNext turns
 * into chunks one at a time. Play starts a decoded chunk on a free channel, files the owner in
 * _waiting, or logs the clip as missing; DecodeNext starts waiting owners once their clip is
 * ready. _owners remembers channel and chunk, and ChannelOf checks both before Stop or IsPlaying
 * relies on the entry. When no device opens, Play, Stop and IsPlaying return at once.
 */
#include "platform/sdl/sound_mixer.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/log.hpp"

#ifndef __EMSCRIPTEN__
#include "io/game_module.hpp"
#endif

namespace purrlens {
namespace {

#ifdef __EMSCRIPTEN__
const PurrlensMixerCalls* OpenCalls() {
    return purrlens_mixer_calls(kMixerCallsVersion);
}
#else
const PurrlensMixerCalls* OpenCalls() {
    std::string error;
    const auto* calls =
        OpenGameModuleCalls<PurrlensMixerCalls>(kMixerModule, kMixerEntry, kMixerCallsVersion, error);
    if (!calls) Log::Warning("sound is off: cannot open the sound module (" + error + ")");
    return calls;
}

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
    // An empty folder is skipped, since the socket names would otherwise be looked up relative to
    // the working directory.
    if (!runtimeDir.empty())
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(runtimeDir / socket, error)) return true;
    // A missing or unreadable folder sets error, which ends the loop and counts as no device.
    for (std::filesystem::directory_iterator it(devSnd, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with("pcm")) return true;
    return false;
}

std::string SoundMixer::ClipName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // With no slash, slash + 1 wraps round to 0, so the last test also covers a bare ".wav". That
    // name and "sounds/v1.2/click", whose last dot lies in a folder, come back whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return path;
    return path.substr(0, dot);
}

SoundMixer::SoundMixer(const std::filesystem::path& assetsDir, bool silent, Decoding decoding)
    : _assetsDir(assetsDir) {
    // Static, so the calls are opened once per process and a failure holds for later mixers too.
    static const PurrlensMixerCalls* const calls = OpenCalls();
    _mix = calls;
    if (!_mix) return;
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
        // Override priority is needed because a plain hint gives way to an SDL_AUDIODRIVER
        // environment variable, which may name the very driver that just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        Open();
    }
    if (!_open) {
        Log::Warning(std::string("sound is off: ") + Mix_GetError());
        return;
    }
    _mix->allocate_channels(kChannels);
    FindClips();
    if (decoding == Decoding::AtStart)
        while (DecodeNext()) {
        }
}

SoundMixer::~SoundMixer() {
    if (!_open) return;
    _mix->halt_channel(-1);
    // Frees the chunks while the mixer is still open; left to the member's own destructor, they
    // would go only after close_audio and quit.
    _clips.clear();
    _mix->close_audio();
    _mix->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (_mix->open_audio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the init above, so that the next attempt starts the subsystem afresh and picks
        // its driver from the new hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    _open = true;
    return true;
}

void SoundMixer::FindClips() {
    std::error_code ec;
    const auto folder = _assetsDir / "sounds";
    if (!std::filesystem::is_directory(folder, ec)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto ext = it->path().extension().string();
        if (!it->is_regular_file(ec) || (ext != ".wav" && ext != ".ogg")) continue;
        // The path is taken relative to the assets folder, so sounds/ui/click.ogg under it becomes
        // "sounds/ui/click", the form Play looks up.
        const std::string clip =
            ClipName(std::filesystem::relative(it->path(), _assetsDir, ec).generic_string());
        // One file a clip: an Ogg beside its WAV is the same sound.
        if (ec || !_found.insert(clip).second) continue;
        _pending.push_back({clip, it->path()});
    }
}

bool SoundMixer::DecodeNext() {
    if (_pending.empty()) return false;
    // The clip asked for first goes first (of those listed: one still to come cannot).
    auto next = _pending.begin();
    // With owners asked 7 and 4 whose clips are both listed, 4 wins; with nobody waiting, the
    // first listed clip stays chosen.
    std::uint64_t earliest = UINT64_MAX;
    for (const auto& entry : _waiting) {
        const Waiting& waiting = entry.second;
        if (waiting.asked >= earliest) continue;
        const auto listed = std::find_if(_pending.begin(), _pending.end(),
                                         [&waiting](const Pending& p) { return p.clip == waiting.clip; });
        if (listed == _pending.end()) continue;
        earliest = waiting.asked;
        next = listed;
    }
    const Pending found = std::move(*next);
    _pending.erase(next);

    ChunkPtr chunk(_mix->load_wav(found.file.c_str()), ChunkRelease{_mix});
    if (chunk) {
        // The decoder keeps its conversion buffer, twice the converted sound or more; the chunk
        // owns it, so it is cut to what the sound needs.
        if (chunk->allocated && chunk->alen > 0)
            if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen)))
                chunk->abuf = fitted;
        _clips[found.clip] = std::move(chunk);
    } else {
        Log::Warning("cannot decode the sound " + found.file.string() + ": " + Mix_GetError());
    }
    // Whoever waited for it starts now; a clip that cannot be decoded was said once above.
    const auto decoded = _clips.find(found.clip);
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        if (it->second.clip != found.clip) {
            ++it;
            continue;
        }
        // Copied out before the erase, because Start still needs the owner and the clip name.
        const auto [owner, waiting] = *it;
        it = _waiting.erase(it);
        if (decoded != _clips.end()) Start(owner, waiting.clip, decoded->second.get(), waiting.loop);
    }
    // The call that decodes the last clip already returns false.
    return !_pending.empty();
}

bool SoundMixer::IsPending(const std::string& clip) const {
    return std::any_of(_pending.begin(), _pending.end(),
                       [&clip](const Pending& p) { return p.clip == clip; });
}

int SoundMixer::ChannelOf(const void* owner) const {
    const auto it = _owners.find(owner);
    if (it == _owners.end()) return -1;
    const int channel = it->second.channel;
    // A finished channel can still report its old chunk, and a reused one may play another, so
    // both checks are needed.
    return _mix->playing(channel) && _mix->get_chunk(channel) == it->second.chunk ? channel : -1;
}

void SoundMixer::Play(const void* owner, const std::string& clip, bool loop) {
    if (!_open) return;
    const std::string name = ClipName(clip);
    const auto found = _clips.find(name);
    if (found != _clips.end()) {
        // The owner's earlier sound or request ends first, which keeps it to one channel at a
        // time.
        Stop(owner);
        Start(owner, clip, found->second.get(), loop);
        return;
    }
    if (IsPending(name) || _clipsToCome) {
        Stop(owner);
        _waiting[owner] = Waiting{name, loop, ++_asks};
        return;
    }
    ReportMissing(clip);
}

void SoundMixer::ReportMissing(const std::string& clip) {
    if (_reported.insert(clip).second)
        Log::Warning("no sound \"" + clip + "\" under assets/sounds; not played");
}

// Files that have arrived must be listed through AddArrivedClips before this is called with false,
// or owners waiting for them are dropped as missing.
void SoundMixer::SetClipsToCome(bool toCome) {
    _clipsToCome = toCome;
    if (toCome) return;
    std::erase_if(_waiting, [this](const auto& w) {
        if (IsPending(w.second.clip)) return false;
        ReportMissing(w.second.clip);
        return true;
    });
}

void SoundMixer::Start(const void* owner, const std::string& clip, Mix_Chunk* chunk, bool loop) {
    // Channel -1 takes the first free one; a loop count of -1 repeats until halted, 0 plays once.
    const int channel = _mix->play_channel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        Log::Debug("every sound channel is busy; \"" + clip + "\" skipped");
        return;
    }
    // The channel may have been another owner's; it is not theirs to stop any more.
    std::erase_if(_owners, [channel](const auto& o) { return o.second.channel == channel; });
    _owners[owner] = Playing{channel, chunk};
}

void SoundMixer::Stop(const void* owner) {
    if (!_open) return;
    // Also cancels a request whose clip is not decoded yet, so that it does not start later.
    _waiting.erase(owner);
    const int channel = ChannelOf(owner);
    if (channel >= 0) _mix->halt_channel(channel);
    _owners.erase(owner);
}

bool SoundMixer::IsPlaying(const void* owner) const {
    return _open && (_waiting.contains(owner) || ChannelOf(owner) >= 0);
}

}  // namespace purrlens
