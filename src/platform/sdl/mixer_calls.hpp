#pragma once

#include <SDL_mixer.h>

// The SDL_mixer calls the sound uses, as a plain table. On the desktop they live in a module of
// their own, opened when the sound opens after the first frame, so SDL_mixer and the libraries
// behind it (FluidSynth, GLib, the decoders) load then rather than before the first window; a page
// links them in.
extern "C" {

struct PurrlensMixerCalls {
    int version;
    int (*open_audio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*close_audio)();
    void (*quit)();
    int (*allocate_channels)(int channels);
    // Null when the file cannot be read or decoded (SDL_GetError says why).
    Mix_Chunk* (*load_wav)(const char* path);
    void (*free_chunk)(Mix_Chunk* chunk);
    int (*play_channel)(int channel, Mix_Chunk* chunk, int loops);
    int (*halt_channel)(int channel);
    int (*playing)(int channel);
    Mix_Chunk* (*get_chunk)(int channel);
};

// The table, or null when `version` is not the one this build of the module has.
const PurrlensMixerCalls* purrlens_mixer_calls(int version);
}

namespace purrlens {
inline constexpr int kMixerCallsVersion = 1;
inline constexpr const char* kMixerEntry = "purrlens_mixer_calls";
inline constexpr const char* kMixerModule = "purrlens-sound.so";
}  // namespace purrlens
