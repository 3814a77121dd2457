#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/sdl/mixer_calls.hpp"

namespace purrlens {

// Sound through SDL2_mixer. Clips are paths under assets/ ("sounds/click.wav"), each decoded once;
// a clip is known by its path without the extension, so "sounds/click.wav" also plays a
// "sounds/click.ogg" (the browser build ships Ogg Vorbis copies of the WAV files). Each owner (an
// audio source) plays on one channel at a time, so Stop stops its sound and a looped clip keeps its
// channel. Without a sound card it falls back to the silent dummy driver, and without the sound
// module (the desktop's SDL_mixer calls) it plays nothing, with one log line; sound never makes the
// game fail.
class SoundMixer final {
public:
    static constexpr int kChannels = 32;

    // AtStart decodes every clip in the constructor. Later leaves them to DecodeNext, one a call,
    // so a page's first frame does not wait for Ogg decoding; a clip played before it is decoded
    // starts once it is.
    enum class Decoding { AtStart, Later };

    // silent: use the dummy driver from the start (offscreen runs), unless SDL_AUDIODRIVER says
    // otherwise.
    SoundMixer(const std::filesystem::path& assetsDir, bool silent, Decoding decoding = Decoding::AtStart);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Whether this machine has anything to play sound on: a sound server's socket in the runtime
    // folder, a server named in the environment, or a PCM device under devSnd. Without one, SDL's
    // ALSA back end would print its library's complaints to the terminal before failing.
    static bool HasSoundOutput(const std::filesystem::path& devSnd, const std::filesystem::path& runtimeDir,
                               bool serverNamed);

    bool IsOpen() const { return _open; }
    // The driver in use ("pulseaudio", "alsa", "dummy"); empty when sound is off.
    const std::string& Driver() const { return _driver; }
    bool HasClip(const std::string& clip) const { return _clips.contains(ClipName(clip)); }
    // Clips decoded so far, and found but not decoded yet.
    std::size_t ClipCount() const { return _clips.size(); }
    std::size_t PendingCount() const { return _pending.size(); }
    // Decodes one clip not decoded yet (the one asked for first) and starts it for the owners
    // that asked for it meanwhile. False once none is left.
    bool DecodeNext();
    // While clips are still to come (a page's second download), a clip not found yet is waited
    // for like one not decoded yet. Once none is to come, whoever still waits for a clip that
    // never came is dropped, the clip said once.
    void SetClipsToCome(bool toCome);
    // Lists the clips whose files arrived since the folder was last read, for DecodeNext.
    void AddArrivedClips() { FindClips(); }
    // "sounds/click.wav" and "sounds/click.ogg" are both the clip "sounds/click".
    static std::string ClipName(const std::string& path);

    void Play(const void* owner, const std::string& clip, bool loop);
    void Stop(const void* owner);
    bool IsPlaying(const void* owner) const;

private:
    bool Open();
    void FindClips();
    bool IsPending(const std::string& clip) const;
    void ReportMissing(const std::string& clip);
    void Start(const void* owner, const std::string& clip, Mix_Chunk* chunk, bool loop);
    // The owner's channel while it still plays the owner's clip.
    int ChannelOf(const void* owner) const;

    struct ChunkRelease {
        const PurrlensMixerCalls* calls;
        void operator()(Mix_Chunk* chunk) const { calls->free_chunk(chunk); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkRelease>;

    // Null when the sound module cannot be opened.
    const PurrlensMixerCalls* _mix = nullptr;
    bool _open = false;
    std::filesystem::path _assetsDir;
    bool _clipsToCome = false;
    std::string _driver;
    std::map<std::string, ChunkPtr> _clips;
    struct Pending {
        std::string clip;
        std::filesystem::path file;
    };
    std::vector<Pending> _pending;
    std::set<std::string> _found;  // every clip listed so far
    struct Waiting {
        std::string clip;
        bool loop = false;
        std::uint64_t asked = 0;  // the order of asking
    };
    // Owners whose clip is not decoded yet: they count as playing it.
    std::map<const void*, Waiting> _waiting;
    std::uint64_t _asks = 0;
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const void*, Playing> _owners;
    std::set<std::string> _reported;
};

}  // namespace purrlens
