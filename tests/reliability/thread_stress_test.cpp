// The whole game in this process with every thread it has running for real: advertising-network
// callbacks from the SDK stand-ins' threads and from extra threads of the test, the country probe
// and the remote fetch against a slow loopback server, the analytics writers and the store's
// checkpoints, across scene loads and restarts. Built again under ThreadSanitizer.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_dir.hpp"
#include "app/game.hpp"
#include "app/services_registration.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "services/ads/sdk/house_ad_provider.hpp"
#include "services/analytics/sdk/event_log_reader.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens::test {
namespace {

namespace fs = std::filesystem;
using OrvaneAds::Scripts::Common::MainThreadQueue;

constexpr int kRestarts = 3;
constexpr int kProducers = 4;
constexpr float kFrame = 1.0f / 60.0f;

// The country search page and the remote document, each answered after a random short delay on
// the server's own threads, so answers land at any point of a frame.
class SlowServer final {
public:
    SlowServer() {
        _server.Get("/search", [this](const httplib::Request&, httplib::Response& res) {
            Delay();
            res.set_content("<script>google.kHL='" + Country() + "';</script>", "text/html");
        });
        _server.Get("/remote.json", [this](const httplib::Request&, httplib::Response& res) {
            Delay();
            res.set_content(R"({"AB_purrlens_v1_0": "test", "privacy_policy": "base"})", "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~SlowServer() {
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Which network the next runs get: "ru" the Yandex blocks, anything else the Google ones.
    void SetCountry(const std::string& code) {
        std::lock_guard lock(_mutex);
        _country = code;
    }

private:
    std::string Country() {
        std::lock_guard lock(_mutex);
        return _country;
    }
    void Delay() {
        int ms;
        {
            std::lock_guard lock(_mutex);
            ms = std::uniform_int_distribution<int>(1, 60)(_random);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::string _country = "en";
    std::mt19937 _random{5};
};

// The app's composition root with the real store and services, except that adverts close by
// themselves (as in scripted runs) while the networks still call back on their own threads.
class LiveGame final {
public:
    LiveGame(const fs::path& data, const fs::path& assets, ManualWallClock& clock)
        : _platform(data), _store(std::make_unique<SqliteSettingsStore>(data / "settings.db")) {
        _engine = std::make_unique<Engine>(_platform, *_store, clock, assets);
        RegisterAllBehaviours(_engine->registry());
        auto provider = std::make_shared<HouseAdProvider>(*_engine, HouseAdProvider::Options::Headless());
        _engine->container().BindInstance<HouseAdProvider>(provider);
        _engine->container().BindInstance<AdProvider>(provider);
        ServicesRegistration(*_engine, OrvaneAds::AdsService::Options{})
            .InstallBindings(_engine->container());
        _engine->LoadSceneNow(Game::kFirstScene);
    }
    ~LiveGame() {
        _engine.reset();
        _store->Commit();
    }
    Engine& engine() { return *_engine; }

private:
    HeadlessPlatform _platform;
    std::unique_ptr<SqliteSettingsStore> _store;
    std::unique_ptr<Engine> _engine;
};

class ThreadStress : public ::testing::Test {
protected:
    ThreadStress() {
        const fs::path source = PURRLENS_SOURCE_ASSETS;
        fs::create_directories(_assets);
        for (const auto& entry : fs::directory_iterator(source)) {
            const auto name = entry.path().filename();
            if (name == "settings")
                fs::copy(entry.path(), _assets / name, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), _assets / name);
        }
        Edit("Orvane Ads Settings", "LocationUrl", _server.Url("/search"));
        Edit("Orvane Remote Settings", "ConfigAddress", _server.Url("/remote.json"));
        // The checks below read the placement the analytics logger reports.
        Edit("Orvane Analytics Settings", "IsLoggerEnabled", true);
        Log::SetStderrLevel(LogLevel::Error);
    }
    ~ThreadStress() override {
        MainThreadQueue::Clear();
        Log::SetStderrLevel(LogLevel::Info);
    }

    void Edit(const std::string& asset, const std::string& key, const nlohmann::json& value) {
        const fs::path file = _assets / "settings" / (asset + ".json");
        std::ifstream in(file);
        auto json = nlohmann::json::parse(in);
        json[key] = value;
        std::ofstream(file, std::ios::trunc) << json.dump(2);
    }

    void Frame(LiveGame& game) {
        game.engine().RunFrame(kFrame);
        _clock.AdvanceSeconds(kFrame);
        ASSERT_FALSE(game.engine().FatalError()) << *game.engine().FatalError();
    }
    void Frames(LiveGame& game, int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Frame(game);
    }
    // Real time bounds the wait too: the network answers in real time, not in frames.
    void UntilScene(LiveGame& game, const std::string& scene) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (game.engine().CurrentScene() != scene && !HasFatalFailure()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never reached " << scene;
            Frame(game);
        }
    }
    void Tap(LiveGame& game, const std::string& name) {
        ASSERT_NE(game.engine().Find(name), nullptr) << "no active object " << name;
        game.engine().input().QueueTapOn(name);
        Frame(game);
    }

    // One pass through the screens, each change behind an interstitial of the live network.
    void Play(LiveGame& game) {
        UntilScene(game, "main");
        Tap(game, "Start");
        UntilScene(game, "selected");
        for (int scan = 0; scan < 2 && !HasFatalFailure(); ++scan) {
            Tap(game, "Go_scan");
            UntilScene(game, "game");
            Tap(game, "btn_scan");
            UntilScene(game, "end");
            Frames(game, 240);
            Tap(game, "Back");
            UntilScene(game, "selected");
        }
        Tap(game, "Go_gallery");
        UntilScene(game, "gallery");
        Tap(game, "Back");
        UntilScene(game, "selected");
        Tap(game, "Back");
        UntilScene(game, "main");
    }

    TempDir _root;
    const fs::path _assets = _root / "assets";
    const fs::path _data = _root / "data";
    SlowServer _server;
    ManualWallClock _clock{*ToTicks(DateTime{2026, 3, 1, 10, 0, 0})};
};

TEST_F(ThreadStress, CallbacksFromManyThreadsRunInOrderOnTheFrameLoopAcrossScenesAndRestarts) {
    const auto mainThread = std::this_thread::get_id();
    std::atomic<long> enqueued{0}, ran{0}, offThread{0}, outOfOrder{0};

    for (int restart = 0; restart < kRestarts && !HasFatalFailure(); ++restart) {
        SCOPED_TRACE("run " + std::to_string(restart));
        // Alternate the networks, so both sets of blocks and SDK stand-ins are exercised.
        const std::string country = restart % 2 == 1 ? "ru" : "en";
        _server.SetCountry(country);
        Log::ClearRecent();
        auto game = std::make_unique<LiveGame>(_data, _assets, _clock);

        std::atomic<bool> stop{false};
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p)
            producers.emplace_back([&, p] {
                // Each producer's callbacks must run in the order it queued them.
                auto last = std::make_shared<long>(-1);
                std::mt19937 random(static_cast<unsigned>(p + 1));
                for (long n = 0; !stop.load(); ++n) {
                    MainThreadQueue::Enqueue([&, last, n] {
                        if (std::this_thread::get_id() != mainThread) ++offThread;
                        if (n != *last + 1) ++outOfOrder;
                        *last = n;
                        ++ran;
                    });
                    ++enqueued;
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
                }
            });

        Play(*game);
        // The country probe answered, and the remote document reached the placement reported.
        EXPECT_TRUE(Log::LastContaining("[Location] " + country));
        EXPECT_TRUE(Log::LastContaining("group : test")) << "the remote fetch never arrived";

        stop = true;
        for (auto& t : producers) t.join();
        // Whatever the producers queued runs within the next frames.
        for (int i = 0; i < 10 && MainThreadQueue::PendingCount() > 0; ++i) Frame(*game);
        EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
        EXPECT_EQ(ran.load(), enqueued.load());
        // Closed with the networks' own callbacks and the writers possibly still busy.
        game.reset();
    }
    EXPECT_GT(enqueued.load(), 0);
    EXPECT_EQ(offThread.load(), 0) << "callbacks ran off the frame loop";
    EXPECT_EQ(outOfOrder.load(), 0) << "callbacks ran out of order";

    // Every analytics line on disk is whole: the writers never tore one, even when closed busy.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(_data / "analytics")) {
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_GT(lines, 0u) << entry.path();
        EXPECT_TRUE(text.empty() || text.back() == '\n') << entry.path() << " ends in a torn line";
        EXPECT_EQ(EventLogReader::Read(entry.path()).size(), lines) << entry.path();
    }
    EXPECT_EQ(files, 4);
}

}  // namespace
}  // namespace purrlens::test
