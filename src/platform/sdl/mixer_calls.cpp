/*
 * Gathers the SDL_mixer functions into one constant table and hands out its address through a
 * single C entry point, so a caller that opens the module at run time has one symbol to look up.
 */
#include "platform/sdl/mixer_calls.hpp"

namespace {

// Macros in some SDL_mixer versions, so wrapped.
Mix_Chunk* LoadWav(const char* path) {
    return Mix_LoadWAV(path);
}
int PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    return Mix_PlayChannel(channel, chunk, loops);
}

// Filled by position, so the order has to follow the fields of PurrlensMixerCalls.
constexpr PurrlensMixerCalls kCalls{purrlens::kMixerCallsVersion,
                                    Mix_OpenAudio,
                                    Mix_CloseAudio,
                                    Mix_Quit,
                                    Mix_AllocateChannels,
                                    LoadWav,
                                    Mix_FreeChunk,
                                    PlayChannel,
                                    Mix_HaltChannel,
                                    Mix_Playing,
                                    Mix_GetChunk};

}  // namespace

// C linkage keeps the name unmangled, as kMixerEntry spells it.
extern "C" __attribute__((visibility("default"))) const PurrlensMixerCalls* purrlens_mixer_calls(
    int version) {
    return version == purrlens::kMixerCallsVersion ? &kCalls : nullptr;
}
