/*
 * Lets the script driver run on the headless platform. Calls pass straight through, and what a
 * script asks about afterwards is read from the lists the platform keeps, newest entry last, with
 * no value while a list is empty.
 */
#pragma once

#include "app/script_driver.hpp"
#include "platform/headless/headless_platform.hpp"

namespace purrlens {

class HeadlessHost final : public DriverHost {
public:
    explicit HeadlessHost(HeadlessPlatform& platform) : _platform(platform) {}
    Platform& platform() override { return _platform; }
    void ClearQuit() override { _platform.ClearQuit(); }
    void BeforeFrame(float seconds) override { _platform.AdvanceCamera(seconds); }
    std::optional<std::string> LastToast() const override {
        if (_platform.toasts.empty()) return std::nullopt;
        return _platform.toasts.back();
    }
    std::optional<std::string> LastOpened() const override {
        if (_platform.opened.empty()) return std::nullopt;
        return _platform.opened.back();
    }
    std::optional<std::string> LastShared() const override {
        if (_platform.shares.empty()) return std::nullopt;
        const auto& s = _platform.shares.back();
        // One space joins the two, so a share without a file gives an answer that starts with that
        // space.
        return s.file.string() + " " + s.text;
    }
    std::optional<std::string> LastSaved() const override {
        if (_platform.saved.empty()) return std::nullopt;
        return _platform.saved.back().name;
    }

private:
    // Not owned: the platform must outlive this host.
    HeadlessPlatform& _platform;
};

}  // namespace purrlens
