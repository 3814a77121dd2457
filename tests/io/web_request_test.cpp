#include "io/web_request.hpp"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../support/temp_dir.hpp"

namespace purrlens {
namespace {

std::string FileUrl(const std::filesystem::path& path) {
    return "file://" + path.string();
}

TEST(WebRequest, AFileIsReadWhole) {
    test::TempDir dir;
    dir.Write("doc.json", R"({"a": "1"})");
    const auto response = WebRequest::Fetch(FileUrl(dir / "doc.json"), {});
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.body, R"({"a": "1"})");
}

TEST(WebRequest, ABodyOverTheCapFailsAndKeepsNothing) {
    test::TempDir dir;
    dir.Write("doc.json", std::string(100, 'x'));
    const auto response = WebRequest::Fetch(FileUrl(dir / "doc.json"), {.maxBytes = 99});
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "answer larger than 99 bytes");
    EXPECT_TRUE(response.body.empty());
}

// A server that takes the connection and never answers: only a cancel ends the request before
// its (long) timeout.
TEST(WebRequest, ACancelEndsARequestThatGetsNoAnswer) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(server, 1), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    std::atomic<bool> cancel{false};
    int client = -1;  // held open until the request is over, so only the cancel can end it
    std::thread canceller([&] {
        client = accept(server, nullptr, nullptr);  // the request is out
        cancel.store(true);
    });
    const auto response = WebRequest::Fetch(url, {.timeout = std::chrono::minutes(10)}, &cancel);
    canceller.join();
    if (client >= 0) close(client);
    close(server);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "cancelled");
}

// Requests held, released at the end of the scope whatever the test found.
struct HeldRequests {
    HeldRequests() { WebRequest::HoldRequests(); }
    ~HeldRequests() { WebRequest::ReleaseRequests(); }
};

TEST(WebRequest, ARequestMadeWhileHeldGoesOutOnceReleased) {
    test::TempDir dir;
    dir.Write("doc.json", "held");
    std::unique_ptr<WebRequest> request;
    {
        HeldRequests held;
        request = WebRequest::Get(FileUrl(dir / "doc.json"));
        // However long it is held, a file of four bytes is not read meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(request->Done());
    }
    request->Wait();
    ASSERT_TRUE(request->Done());
    EXPECT_TRUE(request->Response().ok) << request->Response().error;
    EXPECT_EQ(request->Response().body, "held");
}

// Leaving a screen while the requests are held must not wait for the release (which, were the
// first frame never shown, would not come).
TEST(WebRequest, ARequestDestroyedWhileHeldEndsAtOnce) {
    test::TempDir dir;
    dir.Write("doc.json", "held");
    HeldRequests held;
    auto request = WebRequest::Get(FileUrl(dir / "doc.json"));
    request.reset();
    auto after = WebRequest::Get(FileUrl(dir / "doc.json"));
    EXPECT_FALSE(after->Done());  // the hold is still on for the others
}

}  // namespace
}  // namespace purrlens
