/*
 * Simulates an advert network on the game's own clock. Load decides at once whether a request
 * fills and queues the answer; Update, run by the frame hook, delivers it once the latency has
 * passed and keeps filled full-screen units in a map until they are shown or withdrawn. Show puts
 * one advert on display, which Close, the back key or the automatic close ends through Finish.
 * Times are compared with a cached clock value that Update and TakeInput refresh.
 */
#include "services/ads/sdk/house_ad_provider.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace purrlens {

namespace {

// A NaN or infinite rate becomes 1.0, since clamping cannot repair NaN; finite ones are clamped,
// so 1.7 gives 1 and -0.2 gives 0.
double ValidRate(double rate) {
    return std::isfinite(rate) ? std::clamp(rate, 0.0, 1.0) : 1.0;
}

}  // namespace

HouseAdProvider::HouseAdProvider(Engine& engine, Options options)
    : _engine(engine), _options(options), _random(options.seed) {
    for (auto& rate : _options.fillRate) rate = ValidRate(rate);
    if (!std::isfinite(_options.loadLatencySeconds) || _options.loadLatencySeconds < 0)
        _options.loadLatencySeconds = 0;
    if (!std::isfinite(_options.countdownSeconds) || _options.countdownSeconds < 0)
        _options.countdownSeconds = 0;
    _now = _engine.time().time;
    _update = _engine.AddFrameHook([this] { Update(_engine.time().time); });
    _takeInput = _engine.AddInputHook([this](Input& input) { TakeInput(input); });
}

HouseAdProvider::~HouseAdProvider() = default;

void HouseAdProvider::SetFill(AdFormat format, bool fill) {
    SetFillRate(format, fill ? 1.0 : 0.0);
    if (fill) return;
    AdLoadResult none;
    none.filled = false;
    none.code = 3;
    none.message = "No fill";
    // Loads still waiting keep their place and due time; only the answer they will deliver
    // changes.
    for (auto& load : _loads)
        if (load.format == format) load.result = none;
    for (auto it = _loaded.begin(); it != _loaded.end();) {
        if (it->second.format != format) {
            ++it;
            continue;
        }
        // This callback already reported success when the load completed, so it now runs a second
        // time, with the failure. It is moved out first because erasing the entry destroys it.
        auto done = std::move(it->second.done);
        it = _loaded.erase(it);
        if (done) done(none);
    }
}

void HouseAdProvider::SetFillRate(AdFormat format, double rate) {
    _options.fillRate[static_cast<int>(format)] = ValidRate(rate);
}

void HouseAdProvider::Remember(const AdLoadRequest& request) {
    _requests.push_back(request);
    if (_requests.size() > 256) _requests.pop_front();
}

void HouseAdProvider::Load(const AdLoadRequest& request, std::function<void(const AdLoadResult&)> done) {
    Remember(request);
    const double rate = _options.fillRate[static_cast<int>(request.format)];
    // Only a partial rate draws, so "fill"/"nofill" runs stay reproducible.
    const bool filled =
        rate >= 1.0 || (rate > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(_random) < rate);
    AdLoadResult result;
    result.filled = filled;
    if (!filled) {
        result.code = 3;
        result.message = "No fill";
    }
    if (request.format == AdFormat::Banner) {
        // Each banner load replaces the unit's earlier outcome, so a unit is listed at most once
        // and a failed reload makes ShowBanner ignore it.
        std::erase(_filledBanners, request.adUnitId);
        if (filled) _filledBanners.push_back(request.adUnitId);
    }
    _loads.push_back({_now + _options.loadLatencySeconds, request.format, request.adUnitId, std::move(result),
                      std::move(done)});
}

void HouseAdProvider::Show(const AdLoadRequest& request, AdShowEvents events) {
    _loaded.erase(request.adUnitId);
    if (_onShow) {
        // One card at a time: a second show ends at once, so its caller never waits for nothing.
        Log::Warning("house ads: " + request.adUnitId + " asked to show while another advert is on show");
        if (events.closed) events.closed();
        return;
    }
    _onShow = OnShow{request, std::move(events), _now};
    if (_onShow->events.shown) _onShow->events.shown();
    // The shown callback can itself end the advert when the countdown is zero, hence the second
    // check of the display slot.
    if (_options.revenueMicros > 0 && _onShow && _onShow->events.paid)
        _onShow->events.paid(OrvaneAds::Scripts::Interfaces::AdValue{_options.revenueMicros, "USD", 1});
}

void HouseAdProvider::ShowBanner(const AdLoadRequest& request,
                                 std::function<void(const OrvaneAds::Scripts::Interfaces::AdValue&)> paid) {
    if (std::find(_filledBanners.begin(), _filledBanners.end(), request.adUnitId) == _filledBanners.end())
        return;
    // Revenue counts once per appearance: repeating the call for the unit already on the strip
    // pays nothing, while showing it again after HideBanner pays again.
    const bool wasShown = _banner && _banner->adUnitId == request.adUnitId;
    _banner = request;
    if (!wasShown && _options.revenueMicros > 0 && paid)
        paid(OrvaneAds::Scripts::Interfaces::AdValue{_options.revenueMicros, "USD", 1});
}

void HouseAdProvider::HideBanner(const std::string& adUnitId) {
    if (_banner && _banner->adUnitId == adUnitId) _banner.reset();
}

std::optional<AdOverlay> HouseAdProvider::Overlay() const {
    if (!_onShow) return std::nullopt;
    AdOverlay overlay;
    overlay.format = _onShow->request.format;
    overlay.network = _onShow->request.network;
    overlay.adUnitId = _onShow->request.adUnitId;
    // With a 5 s countdown and an advert started at 10, a clock of 12 leaves 3 s; from 15 on it
    // stays at 0 and the advert is closable.
    overlay.secondsLeft = std::max(0.0, _options.countdownSeconds - (_now - _onShow->startedAt));
    overlay.closable = overlay.secondsLeft <= 0;
    overlay.rewardEarned = _onShow->rewardEarned;
    return overlay;
}

bool HouseAdProvider::Close() {
    if (!_onShow || _now - _onShow->startedAt < _options.countdownSeconds) return false;
    Finish();
    return true;
}

void HouseAdProvider::TakeInput(Input& input) {
    if (!_onShow) return;
    // Close measures the countdown against the cached time, so that is brought up to date before
    // the back key is judged.
    _now = _engine.time().time;
    if (input.BackDown()) Close();
    input.Consume();
}

void HouseAdProvider::Finish() {
    // The slot is emptied before the callbacks run, so a closed handler can show another advert
    // without being turned away. A reward not yet paid is paid here: closing automatically at 2 s
    // under a 5 s countdown still earns it, before closed is raised.
    auto shown = std::move(*_onShow);
    _onShow.reset();
    if (shown.request.format == AdFormat::Rewarded && !shown.rewardEarned && shown.events.earned)
        shown.events.earned();
    if (shown.events.closed) shown.events.closed();
}

void HouseAdProvider::Update(double now) {
    _now = now;
    while (!_loads.empty() && _loads.front().due <= _now) {
        auto load = std::move(_loads.front());
        _loads.pop_front();
        // Stored as a copy, callback included, so that SetFill can still report the withdrawal
        // later.
        if (load.result.filled && load.format != AdFormat::Banner) _loaded[load.adUnitId] = load;
        if (load.done) load.done(load.result);
    }
    if (!_onShow) return;
    const double elapsed = _now - _onShow->startedAt;
    if (_onShow->request.format == AdFormat::Rewarded && !_onShow->rewardEarned &&
        elapsed >= _options.countdownSeconds) {
        // Marked before the callback so that neither a later frame nor Finish pays the reward
        // twice.
        _onShow->rewardEarned = true;
        if (_onShow->events.earned) _onShow->events.earned();
    }
    if (_options.autoCloseSeconds && elapsed >= *_options.autoCloseSeconds) Finish();
}

}  // namespace purrlens
