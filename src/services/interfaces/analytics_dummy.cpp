/*
 * Analytics without a back end: Initialize raises its event at once, and both Send overloads drop
 * what they are given with a warning, leaving the parameter map untouched.
 */
#include "services/interfaces/analytics_dummy.hpp"

#include "engine/log.hpp"

namespace OrvaneAnalytics {

namespace {
constexpr const char* kDummyWarning = "[IAnalytics] You are using Dummy class now";
}

void AnalyticsDummy::Initialize() {
    _onInitialize.Raise();
}

void AnalyticsDummy::Send(const std::string&, ParameterMap&, bool) {
    purrlens::Log::Warning(kDummyWarning);
}

void AnalyticsDummy::Send(const std::string&, bool) {
    purrlens::Log::Warning(kDummyWarning);
}

}  // namespace OrvaneAnalytics
