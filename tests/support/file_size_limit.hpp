#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace purrlens::test {

// Files may not grow past `bytes` while it lives, as on a full disk; a write that would is short.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        _oldHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_old);
        Set(bytes);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    void Set(rlim_t bytes) {
        rlimit limit = _old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    void Lift() { setrlimit(RLIMIT_FSIZE, &_old); }

private:
    rlimit _old{};
    sighandler_t _oldHandler = SIG_DFL;
};

}  // namespace purrlens::test
