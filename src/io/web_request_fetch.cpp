// The browser's form of WebRequest::Fetch. Requests already run on a worker thread (a web worker
// here), where the browser allows a synchronous fetch, so the blocking contract stays the same.
// file: addresses read the packed virtual file system, as libcurl reads local files on the desktop.
#include <emscripten/fetch.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "io/web_request.hpp"

namespace purrlens {
namespace {

// "file:///assets/a%20b.json" -> "/assets/a b.json"; empty when the address is malformed.
std::string FilePath(const std::string& url) {
    std::string rest = url.substr(std::strlen("file://"));
    if (rest.empty() || rest.front() != '/') return {};
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path.push_back(rest[i]);
            continue;
        }
        unsigned value = 0;
        // Two characters must follow the percent sign: "/a%20" passes, with i = 2 and size 5,
        // while "/a%2" has size 4 and is refused.
        if (i + 2 >= rest.size() || std::sscanf(rest.substr(i + 1, 2).c_str(), "%2x", &value) != 1) return {};
        path.push_back(static_cast<char>(value));
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return path;
}

WebResponse ReadFile(const std::string& url, std::size_t maxBytes) {
    WebResponse response;
    const std::string path = FilePath(url);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        response.error = "cannot read " + url;
        return response;
    }
    // One byte more than the cap tells a file that just fits from a longer one: with a cap of 10,
    // a 10-byte file reads 10 and passes, a 25-byte file reads 11 and is refused.
    std::string body(maxBytes + 1, '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    // A file shorter than the buffer leaves the stream in a failed state, which is normal here;
    // gcount gives the bytes that did arrive.
    body.resize(static_cast<std::size_t>(in.gcount()));
    if (body.size() > maxBytes) {
        response.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
        return response;
    }
    response.ok = true;
    response.body = std::move(body);
    return response;
}

}  // namespace

// The cancel flag is not looked at in this form, so destroying a running request waits until the
// fetch returns or times out.
WebResponse WebRequest::Fetch(const std::string& url, const WebRequestOptions& options,
                              const std::atomic<bool>*) {
    if (url.rfind("file://", 0) == 0) return ReadFile(url, options.maxBytes);
    WebResponse response;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        response.error = "only http, https and file addresses are fetched";
        return response;
    }
    emscripten_fetch_attr_t attr;
    // Fills in the defaults, so it has to come before the fields set below.
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Synchronous means emscripten_fetch returns with the transfer finished, so the status and
    // data can be read straight away; loading to memory is what fills fetch->data.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(options.timeout.count());
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        response.error = "the browser refused the request";
        return response;
    }
    response.status = fetch->status;
    if (fetch->status < 200 || fetch->status > 299) {
        response.error = fetch->status == 0 ? "no answer (network error, time-out or a refused origin)"
                                            : "status " + std::to_string(fetch->status);
    } else if (fetch->numBytes > options.maxBytes) {
        // Checked only after the whole body has arrived, so the cap limits what is handed on, not
        // what is downloaded.
        response.error = "answer larger than " + std::to_string(options.maxBytes) + " bytes";
    } else {
        response.ok = true;
        // The body is copied because closing the fetch below frees its data.
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    return response;
}

}  // namespace purrlens
