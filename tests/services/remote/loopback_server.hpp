/*
 * Serves fixed and settable HTTP answers from a thread that lives as long as the object. The
 * constructor registers the handlers, binds a port and waits until the server runs, so Url can be
 * used at once. Handlers run on the library's threads, so the document and the stop flag are
 * guarded by one mutex and the request count is atomic. The destructor releases hanging handlers
 * before it stops the server.
 */
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace purrlens::test {

// A remote-config server on 127.0.0.1 for the fetch tests:
//   /doc      the current document (SetDocument), status 200
//   /garbage  a body that is not JSON
//   /500      status 500 with a JSON body
//   /huge     a valid JSON object of about 200 KB
//   /hang     never answers until the server stops
class LoopbackServer final {
public:
    LoopbackServer() {
        _server.Get("/doc", [this](const httplib::Request&, httplib::Response& res) {
            ++_requests;
            std::lock_guard lock(_mutex);
            res.set_content(_document, "application/json");
        });
        _server.Get("/garbage", [this](const httplib::Request&, httplib::Response& res) {
            ++_requests;
            res.set_content("<html>not json</html>", "text/html");
        });
        _server.Get("/500", [this](const httplib::Request&, httplib::Response& res) {
            ++_requests;
            res.status = 500;
            // The body alone would be a usable document, so only the status can make a client
            // refuse it.
            res.set_content(R"({"AB_cats_v1_2_3": "test"})", "application/json");
        });
        _server.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            ++_requests;
            // The padding is 200 * 1024 = 204800 characters and the JSON is well formed, so a
            // client with a smaller limit refuses it for its size alone.
            res.set_content(R"({"AB_cats_v1_2_3": "test", "pad": ")" + std::string(200 * 1024, 'x') + "\"}",
                            "application/json");
        });
        _server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            ++_requests;
            std::unique_lock lock(_mutex);
            // The predicate covers spurious wake-ups and a handler that gets here after _stopping
            // was set.
            _release.wait(lock, [this] { return _stopping; });
            res.set_content("{}", "application/json");
        });
        // The system picks a free port. Binding comes before the thread starts, since
        // listen_after_bind needs the bound socket.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        // Must come before the join: a handler still waiting in /hang would keep the server from
        // finishing, and join would block.
        _release.notify_all();
        _server.stop();
        _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    void SetDocument(std::string document) {
        std::lock_guard lock(_mutex);
        _document = std::move(document);
    }
    int Requests() const { return _requests.load(); }

    // An address on which nothing listens.
    static std::string ClosedUrl() {
        // Port 0 in the zeroed address asks the system for a free port, and getsockname reads back
        // which one it chose.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);  // the port is free again: a connection is refused at once
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/doc";
    }

private:
    httplib::Server _server;
    std::mutex _mutex;
    std::condition_variable _release;
    std::string _document = "{}";
    bool _stopping = false;
    std::atomic<int> _requests{0};
    int _port = 0;
    std::thread _thread;
};

}  // namespace purrlens::test
