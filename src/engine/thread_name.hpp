#pragma once

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <pthread.h>
#endif

namespace purrlens {

// Names the calling thread as top, ps and /proc show it (at most 15 characters).
inline void NameThisThread(const char* name) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    pthread_setname_np(pthread_self(), name);
#else
    (void)name;
#endif
}

}  // namespace purrlens
