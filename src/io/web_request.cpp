/*
 * Runs each request on its own thread, behind a gate shared by the whole process. A worker waits
 * at the gate, fetches, digests the body and sets _done last. The gate's mutex and condition
 * variable also carry cancellation, so a destroyed request need not wait for the release.
 */
#include "io/web_request.hpp"

#include <condition_variable>

namespace purrlens {
namespace {

struct RequestHold {
    std::mutex mutex;
    std::condition_variable changed;  // released, or a waiting request cancelled
    bool held = false;
};

RequestHold& Hold() {
    static RequestHold hold;
    return hold;
}

// False when the request was cancelled while held.
bool WaitWhileHeld(const std::atomic<bool>& cancel) {
    RequestHold& hold = Hold();
    std::unique_lock lock(hold.mutex);
    hold.changed.wait(lock, [&] { return !hold.held || cancel.load(std::memory_order_relaxed); });
    return !cancel.load(std::memory_order_relaxed);
}

}  // namespace

void WebRequest::HoldRequests() {
    std::lock_guard lock(Hold().mutex);
    Hold().held = true;
}

void WebRequest::ReleaseRequests() {
    {
        std::lock_guard lock(Hold().mutex);
        Hold().held = false;
    }
    // Many workers may wait on this one variable, so all are woken.
    Hold().changed.notify_all();
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options,
                                            WebBodyDigest digest) {
    std::unique_ptr<WebRequest> request(new WebRequest());
    WebRequest* self = request.get();
    // The worker uses the raw pointer for as long as it runs; the destructor's join keeps the
    // object alive until then.
    self->_worker = std::thread([self, url = std::move(url), options, digest = std::move(digest)] {
        if (WaitWhileHeld(self->_cancel)) {
            self->_response = Fetch(url, options, &self->_cancel);
            if (digest && self->_response.ok) self->_response.body = digest(self->_response.body);
        } else {
            self->_response.error = "cancelled";
        }
        // Release pairs with the acquire in Done(): whoever sees true also sees the finished
        // _response, so nothing may write to it after this.
        self->_done.store(true, std::memory_order_release);
    });
    return request;
}

std::unique_ptr<WebRequest> WebRequest::Answered(WebResponse response) {
    std::unique_ptr<WebRequest> request(new WebRequest());
    request->_response = std::move(response);
    request->_done.store(true, std::memory_order_release);
    return request;
}

WebRequest::~WebRequest() {
    {
        // Under the hold's lock, so a worker waiting there cannot miss it.
        std::lock_guard lock(Hold().mutex);
        _cancel.store(true, std::memory_order_relaxed);
    }
    Hold().changed.notify_all();
    // An answered request has no thread, and Wait() may have joined it already.
    if (_worker.joinable()) _worker.join();
}

}  // namespace purrlens
