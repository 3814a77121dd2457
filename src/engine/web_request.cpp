/*
 * Runs one Fetch on its own thread; the destructor cancels and joins it, so the worker's raw
 * pointer stays valid.
 */
#include "engine/web_request.hpp"

namespace purrlens {

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    std::unique_ptr<WebRequest> request(new WebRequest());
    WebRequest* self = request.get();
    self->_worker = std::thread([self, url = std::move(url), options] {
        self->_response = Fetch(url, options, &self->_cancel);
        // Release order makes the response visible to a reader that acquires _done.
        self->_done.store(true, std::memory_order_release);
    });
    return request;
}

WebRequest::~WebRequest() {
    _cancel.store(true, std::memory_order_relaxed);
    if (_worker.joinable()) _worker.join();
}

}  // namespace purrlens
