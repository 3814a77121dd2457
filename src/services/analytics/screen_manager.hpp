#pragma once

#include <optional>
#include <string>

#include "services/interfaces/i_current_screen.hpp"

namespace OrvaneAnalytics {

// The name of the screen on show, for the "screen_name" of every event.
class ScreenManager final : public ICurrentScreen {
public:
    void AddOnCurrentScreenSet(const purrlens::Delegate<>& callback) override {
        _onCurrentScreenSet.Add(callback);
    }
    void RemoveOnCurrentScreenSet(const purrlens::Delegate<>& callback) override {
        _onCurrentScreenSet.Remove(callback);
    }
    std::optional<std::string> GetCurrentScreen() override { return _sceneName; }
    void SetCurrentScreen(const std::string& name) override;

private:
    std::optional<std::string> _sceneName;
    purrlens::Multicast<> _onCurrentScreenSet;
};

}  // namespace OrvaneAnalytics
