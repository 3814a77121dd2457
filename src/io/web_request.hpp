#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace purrlens {

struct WebResponse {
    bool ok = false;    // transfer finished and the status is 2xx (or a file was read)
    long status = 0;    // HTTP status; 0 when no answer came
    std::string body;   // at most the request's byte cap
    std::string error;  // why it failed, for the log
};

struct WebRequestOptions {
    std::chrono::milliseconds timeout{5000};  // for the whole request, connect included
    std::size_t maxBytes = 1 << 20;           // a longer body fails the request
};

// Work on a received body that belongs off the frame loop (parsing outside input): run on the
// request's worker thread, its result replaces the body of a successful response.
using WebBodyDigest = std::function<std::string(const std::string& body)>;

class WebRequest;
// How a caller sends its GET: WebRequest::Get, or a stand-in that answers without the network.
using WebRequestSender = std::function<std::unique_ptr<WebRequest>(std::string url, WebRequestOptions options,
                                                                   WebBodyDigest digest)>;

// One GET with libcurl on a worker thread of its own, so the frame loop never waits on the network.
// Poll Done() from the frame loop (or co_await it in a routine), then read Response(). Destroying
// a request that is still running cancels it and waits for the worker to stop.
class WebRequest final {
public:
    static std::unique_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {},
                                           WebBodyDigest digest = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // A request that has already finished with `response`, for runs that must not go out to the
    // network (scripted runs answer from the command line).
    static std::unique_ptr<WebRequest> Answered(WebResponse response);

    bool Done() const { return _done.load(std::memory_order_acquire); }
    // Blocks until the answer is in: for scripted runs, where no frame may pass while it is out.
    void Wait() {
        if (_worker.joinable()) _worker.join();
    }
    // Valid once Done() is true.
    const WebResponse& Response() const { return _response; }

    // While held, requests made wait on their workers before they go out: the desktop holds them
    // until its first frame is up, so that neither the network module's loading nor the
    // transfers compete with the start-up. Destroying a waiting request cancels it at once.
    static void HoldRequests();
    static void ReleaseRequests();

    // Blocking form, for workers that already run off the frame loop.
    static WebResponse Fetch(const std::string& url, const WebRequestOptions& options,
                             const std::atomic<bool>* cancel = nullptr);

private:
    WebRequest() = default;
    WebResponse _response;
    std::atomic<bool> _done{false};
    std::atomic<bool> _cancel{false};
    std::thread _worker;
};

}  // namespace purrlens
