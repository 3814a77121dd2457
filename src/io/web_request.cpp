#include "io/web_request.hpp"

namespace purrlens {

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options,
                                            WebBodyDigest digest) {
    std::unique_ptr<WebRequest> request(new WebRequest());
    WebRequest* self = request.get();
    self->_worker = std::thread([self, url = std::move(url), options, digest = std::move(digest)] {
        self->_response = Fetch(url, options, &self->_cancel);
        if (digest && self->_response.ok) self->_response.body = digest(self->_response.body);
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
    _cancel.store(true, std::memory_order_relaxed);
    if (_worker.joinable()) _worker.join();
}

}  // namespace purrlens
