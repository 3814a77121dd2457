#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace purrlens::test {

// A local HTTP server for the country gate: pages holding chosen bodies, an error status, and a
// page that never answers until the server goes away.
class LoopbackServer final {
public:
    LoopbackServer() {
        Page("/ru", "<script>google.kHL='ru';</script>");
        Page("/pt", "<html><script>var a=1;google.kHL='pt-BR';google.sn='webhp';</script></html>");
        Page("/two", "google.kHL='be';x=2;google.kHL='en';");
        Page("/none", "<html><body>no language here</body></html>");
        Page("/quadratic", QuadraticPage("google.kHL='uk'"));
        _server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("google.kHL='ru'", "text/html");
        });
        _server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            while (!_release) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("google.kHL='ru'", "text/html");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // The socket already listens; connections wait in its backlog until the loop runs.
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        _release = true;
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // A page just inside the 2 MiB cap, made of near-matches that a backtracking matcher retries
    // from every start: "google.kHL='", 2,030 letters and a hyphen, over and over, then `tail`.
    static std::string QuadraticPage(const std::string& tail) {
        const std::string nearMatch = "google.kHL='" + std::string(2030, 'a') + "-";
        std::string page;
        while (page.size() + nearMatch.size() + tail.size() <= (2u << 20)) page += nearMatch;
        return page + tail;
    }
    // An address where nothing listens.
    static std::string Closed() { return "http://127.0.0.1:1/"; }

private:
    void Page(const std::string& path, std::string body) {
        _server.Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "text/html");
        });
    }

    httplib::Server _server;
    std::atomic<bool> _release{false};
    int _port = 0;
    std::thread _thread;
};

}  // namespace purrlens::test
