/*
 * Stores the screen name before raising, so callbacks read the new one.
 */
#include "services/analytics/screen_manager.hpp"

namespace OrvaneAnalytics {

void ScreenManager::SetCurrentScreen(const std::string& name) {
    _sceneName = name;
    _onCurrentScreenSet.Raise();
}

}  // namespace OrvaneAnalytics
