#pragma once

// The real game binary in a child process, driven through its script driver over pipes: one
// command line in, one answer line out. Standard error goes to a file, so sanitizer reports and
// the driver's messages can be read after the child has gone.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace purrlens::test {

// How a child ended.
struct ChildExit {
    bool exited = false;  // returned from main; otherwise killed by `signal`
    int code = 0;
    int signal = 0;
    bool timedOut = false;  // still running at the deadline (then killed)
};

class GameProcess final {
public:
    // `environment` entries ("NAME=value") replace the inherited ones of the same name.
    GameProcess(const std::filesystem::path& binary, const std::vector<std::string>& args,
                const std::vector<std::string>& environment, const std::filesystem::path& stderrFile)
        : _stderrFile(stderrFile) {
        // A dead child's stdin must give EPIPE, not end the test program.
        ::signal(SIGPIPE, SIG_IGN);
        std::vector<std::string> argv{binary.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> envp;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            bool replaced = false;
            for (const auto& mine : environment)
                replaced = replaced || entry.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
            if (!replaced) envp.push_back(entry);
        }
        envp.insert(envp.end(), environment.begin(), environment.end());
        std::vector<char*> rawArgv, rawEnvp;
        for (auto& a : argv) rawArgv.push_back(a.data());
        rawArgv.push_back(nullptr);
        for (auto& e : envp) rawEnvp.push_back(e.data());
        rawEnvp.push_back(nullptr);

        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (err < 0) throw std::runtime_error("cannot create " + stderrFile.string());
        _pid = ::fork();
        if (_pid < 0) throw std::runtime_error("fork failed");
        if (_pid == 0) {
            // Only async-signal-safe calls until exec.
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err, 2);
            ::execve(rawArgv[0], rawArgv.data(), rawEnvp.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err);
        _in = in[1];
        _out = out[0];
    }

    ~GameProcess() {
        if (_pid > 0 && !_reaped) {
            Kill();
            Wait(std::chrono::seconds(10));
        }
        CloseInput();
        if (_out >= 0) ::close(_out);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return _pid; }

    // Sends one command and returns its answer line; nothing when the child has gone or stayed
    // silent past the time-out.
    std::optional<std::string> Ask(const std::string& command,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        if (!Send(command)) return std::nullopt;
        return ReadLine(timeout);
    }

    bool Send(const std::string& command) {
        const std::string line = command + "\n";
        std::size_t done = 0;
        while (done < line.size()) {
            const ssize_t n = ::write(_in, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const auto newline = _buffer.find('\n'); newline != std::string::npos) {
                std::string line = _buffer.substr(0, newline);
                _buffer.erase(0, newline + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{_out, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = ::read(_out, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;  // the child closed its output: it has gone
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Every answer line until the child closes its output (or the time-out passes).
    std::vector<std::string> ReadAll(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::vector<std::string> lines;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            auto line = ReadLine(std::max(left, std::chrono::milliseconds(0)));
            if (!line) return lines;
            lines.push_back(std::move(*line));
        }
    }

    // End of the script: the driver finishes and the game closes normally.
    void CloseInput() {
        if (_in >= 0) ::close(_in);
        _in = -1;
    }

    // Safe from another thread while this one is in Ask: the pid stays ours until Wait reaps it.
    void Kill() const {
        if (_pid > 0 && !_reaped) ::kill(_pid, SIGKILL);
    }

    ChildExit Wait(std::chrono::milliseconds timeout) {
        if (_reaped) return _exit;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        for (;;) {
            if (::waitpid(_pid, &status, WNOHANG) == _pid) return Reaped(status, false);
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(_pid, SIGKILL);
                ::waitpid(_pid, &status, 0);
                return Reaped(status, true);
            }
            ::usleep(2000);
        }
    }

    // Whether the child is still running; one that has ended is reaped, and Wait then tells how.
    bool Running() {
        int status = 0;
        if (!_reaped && ::waitpid(_pid, &status, WNOHANG) == _pid) Reaped(status, false);
        return !_reaped;
    }

    std::string Stderr() const {
        std::ifstream in(_stderrFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    ChildExit Reaped(int status, bool timedOut) {
        _reaped = true;
        _exit.exited = WIFEXITED(status);
        _exit.code = _exit.exited ? WEXITSTATUS(status) : 0;
        _exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        _exit.timedOut = timedOut;
        return _exit;
    }

    std::filesystem::path _stderrFile;
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
    bool _reaped = false;
    ChildExit _exit;
};

// True when a sanitizer wrote a report to the text (standard error of a child).
inline bool HasSanitizerReport(const std::string& stderrText) {
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                               "WARNING: ThreadSanitizer", "SUMMARY: UndefinedBehaviorSanitizer"})
        if (stderrText.find(marker) != std::string::npos) return true;
    return false;
}

// The child's resident memory in kB, from /proc; nothing when it has gone.
inline std::optional<long> ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return std::nullopt;
}

}  // namespace purrlens::test
