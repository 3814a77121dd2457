#include <curl/curl.h>

#include "io/network_calls.hpp"

namespace purrlens {
namespace {

struct Transfer {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
};

// How long the worker sleeps in curl before it looks at its cancel flag again.
constexpr int kCancelCheckMs = 50;

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body->append(data, n);
    return n;
}

void GlobalInitOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

WebResponse Fetch(const std::string& url, const WebRequestOptions& options, const std::atomic<bool>* cancel) {
    GlobalInitOnce();
    WebResponse response;
    CURL* curl = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!curl || !multi) {
        curl_easy_cleanup(curl);
        curl_multi_cleanup(multi);
        response.error = "could not create a transfer";
        return response;
    }
    Transfer transfer{&response.body, options.maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_multi_add_handle(multi, curl);
    // A cancel stops driving the transfer and takes it out of the multi handle, which closes it
    // properly. Aborting from a progress callback instead can lose what the transfer holds: when
    // the abort lands just after the transfer finished, libcurl skips its own clean-up (a file://
    // read leaks its decoded path).
    CURLcode code = CURLE_OK;
    bool finished = false;
    bool cancelled = false;
    while (!finished) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
                finished = true;
            }
        if (finished) break;
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            cancelled = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kCancelCheckMs, nullptr);
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    const bool isFile = url.rfind("file:", 0) == 0;
    if (cancelled) {
        response.error = "cancelled";
    } else if (transfer.tooLarge) {
        response.error = "answer larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
    } else if (!isFile && (response.status < 200 || response.status > 299)) {
        response.error = "status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    if (!response.ok) response.body.clear();
    curl_multi_remove_handle(multi, curl);
    curl_easy_cleanup(curl);
    curl_multi_cleanup(multi);
    return response;
}

constexpr PurrlensNetworkCalls kCalls{kNetworkCallsVersion, Fetch};

}  // namespace
}  // namespace purrlens

extern "C" __attribute__((visibility("default"))) const PurrlensNetworkCalls* purrlens_network_calls(
    int version) {
    return version == purrlens::kNetworkCallsVersion ? &purrlens::kCalls : nullptr;
}
