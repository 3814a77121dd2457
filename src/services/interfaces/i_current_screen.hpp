#pragma once

#include <optional>
#include <string>

#include "engine/multicast.hpp"

namespace OrvaneAnalytics {

class ICurrentScreen {
public:
    virtual ~ICurrentScreen() = default;

    // Event OnCurrentScreenSet.
    virtual void AddOnCurrentScreenSet(const purrlens::Delegate<>& callback) = 0;
    virtual void RemoveOnCurrentScreenSet(const purrlens::Delegate<>& callback) = 0;
    // Absent until a screen has been set.
    virtual std::optional<std::string> GetCurrentScreen() = 0;
    virtual void SetCurrentScreen(const std::string& name) = 0;

protected:
    ICurrentScreen() = default;
    ICurrentScreen(const ICurrentScreen&) = default;
    ICurrentScreen& operator=(const ICurrentScreen&) = default;
};

}  // namespace OrvaneAnalytics
